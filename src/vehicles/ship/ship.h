#pragma once

#include <cstdint>
#include <memory>

#include "arena/weapons/targets.h"
#include "core/containers/list.h"
#include "core/object.h"
#include "match/pilots.h"
#include "vehicles/controls/menu_keys.h"
#include "vehicles/ship/body/ship_body.h"
#include "vehicles/ship/body/ship_drive.h"
#include "vehicles/ship/looks/ship_effects.h"
#include "vehicles/ship/looks/ship_looks.h"
#include "vehicles/ship/placement.h"
#include "vehicles/ship/ship_bonuses.h"
#include "vehicles/ship/ship_signals.h"
#include "vehicles/ship/ship_stores.h"
#include "vehicles/ship/ship_weapons.h"
#include "vehicles/ship/slots.h"
#include "world/objects/world_object.h"

class ShipCamera;
class ShipControls;
class ShipSounds;
class ShipTrack;

// In the order of the state messages.
enum class LifeState { kAlive, kDying, kDead, kRoundWon };

// Damage from the arena has this attacker, or any other number that is no slot.
inline constexpr int kNoAttacker = -1;

// The vehicle that every pilot drives: the local player, a remote one, the computer or a recording. The ship decides
// what happens in a frame and goes through life and death; each of its parts does one job for it.
//
// To bring one into the arena: construct it, BuildForCharacter, SeatShip, Activate, PlaceAtStartPoint. Everything but
// the setters needs the build done. The physics reads world matrices, so update the scene after every world update.
class OShip : public AimTarget, public PNamedObject, public PWorldObject {
public:
    OShip();
    ~OShip() override;

    // `character` is 1 to 20; any other number gives an unpainted Medium. The boss look is additive and trails fire.
    void BuildForCharacter(int character, bool boss = false);

    // Copies the layout and the handling from the tuning values again.
    void ApplyTuning();

    // ---- Who it is

    VehicleType Type() const { return Pilots[pilot_].vehicle; }
    int PilotIndex() const { return pilot_; }
    int Slot() const { return slot_; }
    bool IsLocal() const { return slot_ == LocalPlayerSlot; }
    bool IsRemote() const;  // steered on another computer
    bool IsComputerControlled() const;

    const VehicleTuning& Tuning() const { return TuningOf(Type()); }

    // The pilot's own for a computer-controlled ship, otherwise those of the vehicle type and a human's assist.
    const CombatRatings& Ratings() const;
    const AimAssist& Assist() const;

    // ---- Its parts

    ShipBody& Body() { return body_; }
    const ShipBody& Body() const { return body_; }
    ShipDrive& Drive() { return drive_; }
    ShipStores& Stores() { return stores_; }
    const ShipStores& Stores() const { return stores_; }
    ShipBonuses& Bonuses() { return bonuses_; }
    const ShipBonuses& Bonuses() const { return bonuses_; }
    ShipWeapons& Weapons() { return weapons_; }
    const ShipWeapons& Weapons() const { return weapons_; }
    ShipSignals& Signals() { return signals_; }
    const ShipLooks& Looks() const { return looks_; }

    // Members are owned, and ticked in every frame after the controls.
    PList& Attachments() { return attachments_; }

    // The hull. Its local matrix is the ship's pose now; the two positions are as of the last scene update.
    P3DObject* BodyPart() const { return looks_.Hull(); }
    const Vec3& BodyPosition() const;
    const Vec3& BoosterPosition(int booster) const;

    // ---- Who steers and watches it

    ShipControls* Controls() const { return controls_; }
    void SetControls(std::unique_ptr<ShipControls> controls);
    void BorrowControls(ShipControls* controls);

    // While it is set the ship ignores its controls and merely hovers.
    void ForceAutoControl(bool forced) { autoControlForced_ = forced; }

    ShipCamera* Camera() const { return camera_.get(); }
    void SetCamera(std::unique_ptr<ShipCamera> camera);  // after the build; the cameraman starts to follow the ship

    ShipTrack* RecorderHook() const { return recorderHook_; }
    void SetRecorderHook(ShipTrack* track) { recorderHook_ = track; }

    // For the cockpit view.
    void HideParts();
    void ShowParts();
    bool ArePartsHidden() const { return partsHidden_; }

    // ---- Stores

    float Shield() const { return stores_.Amounts().shield; }
    float Fuel() const { return stores_.Amounts().fuel; }  // -1 when the tank has run dry
    float PrimaryAmmo() const { return stores_.Amounts().primaryAmmo; }
    float SecondaryAmmo() const { return stores_.Amounts().secondaryAmmo; }
    int SecondaryLevel() const { return stores_.SecondaryLevel(); }
    void SetSecondaryLevel(int level) { stores_.SetSecondaryLevel(level); }

    // A gain is cut to the maximum; a negative amount is spent. False when the store was full or holds too little, and
    // for an announced refuelling also when it has just filled the tank. A client changes nothing and only answers
    // whether the whole amount would fit.
    bool AddFuel(int amount, Announce announce = Announce::kNo) { return stores_.AddFuel(amount, announce); }
    bool AddShield(int amount, Announce announce = Announce::kNo) { return stores_.AddShield(amount, announce); }
    bool AddPrimaryAmmo(int amount, Announce announce = Announce::kNo) {
        return stores_.AddPrimaryAmmo(amount, announce);
    }
    bool AddSecondaryAmmo(int amount, Announce announce = Announce::kNo) {
        return stores_.AddSecondaryAmmo(amount, announce);
    }

    // ---- Life and death

    LifeState Life() const { return life_; }
    bool IsAlive() const { return life_ == LifeState::kAlive; }

    // Takes shield and counts a kill; the ship explodes in its next update. A client ignores it.
    void Damage(float amount, int attacker);
    int LastAttacker() const { return lastAttacker_; }  // kNoAttacker again once a death has been counted

    // Show the shield flash towards a point of the world: for a hit, with its sound, and for a recharge.
    void Push(const Vec3& point);
    void PushAt(const Vec3& point);

    // Turns the ship into a falling wreck, except during the few frames after a placement.
    void Explode();

    // Brings the ship to life, at rest and at hover height, and kills any ship that stands there.
    void PlaceAtStartPoint(PointKind kind) { Arrive(NextPlacement(kind), Arrival::kFresh); }
    void PlaceAtStartPoint(const Placement& placement, Arrival arrival);  // the origin stands for a default place
    const Placement& LastPlacement() const { return placement_; }
    void SnapPartToGround();

    // On a client: goes through what the server says has happened.
    void FollowLifeState(LifeState state);

    // ---- In the world

    void Show() override;
    void Hide() override;
    void Update() override;
    void OnCollision(const PCollisionContact& contact) override;
    void OnOutOfBounds() override;
    P3DObject* Model() const override { return BodyPart(); }
    const Vec3& Position() const override;

private:
    friend void SeatShip(OShip& ship, int slot);

    void UpdateStartPhase();
    void UpdateAlive();
    void UpdateDying(bool wasDying);
    void UpdateDead();
    void HumanControl();
    void AutoControl();
    void MoveBody();
    void BurnFuel();
    void UpdateTargetMarker();
    int BurnInAcid();
    void UpdateCamera();
    float Speed() const;
    void SetPartsHidden(bool hidden);

    bool IsSettling() const { return settleFrames_ > 0; }
    void Arrive(const Placement& placement, Arrival arrival);
    void Die();
    static void EndRound();
    void KillShipsAt(const Vec3& point) const;

    static constexpr int kPlainPilot = 1;  // stands for an unpainted Medium

    int pilot_ = kPlainPilot;
    int slot_ = kNoSlot;

    LifeState life_ = LifeState::kAlive;
    int frameCount_ = 0;
    int settleFrames_ = 2;  // the body is held still until the scene has caught up with a placement
    int lastAttacker_ = kNoAttacker;
    bool deathCounted_ = false;
    Placement placement_;

    PList attachments_;
    ShipBody body_;
    ShipDrive drive_{*this};
    ShipStores stores_{*this};
    ShipBonuses bonuses_;
    ShipSignals signals_;
    ShipLooks looks_;
    ShipEffects effects_;
    ShipWeapons weapons_{*this};
    std::unique_ptr<ShipSounds> sounds_;

    std::unique_ptr<ShipControls> ownedControls_;
    ShipControls* controls_ = nullptr;
    bool autoControlForced_ = false;
    MenuKeys menuKeys_;
    std::unique_ptr<ShipCamera> camera_;
    bool partsHidden_ = false;
    ShipTrack* recorderHook_ = nullptr;
};

// The ship constructed last, which the tuning commands change live. Destroying any ship clears it.
inline OShip* LastShip = nullptr;

// The tick of the latest death of any ship. Every dead ship counts its wait for a respawn from it.
inline std::int32_t DeathTime = 0;
