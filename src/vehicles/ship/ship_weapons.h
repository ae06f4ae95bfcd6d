#pragma once

#include <cstdint>
#include <optional>

#include "world/objects/world_object.h"

class OShip;
class OWeaponMount;
class ShipControls;
struct VehicleModel;

// A ship's two mounts and the triggers that fire them, with the boost that a combination move gives the primary weapon.
class ShipWeapons {
public:
    explicit ShipWeapons(OShip& ship);
    ~ShipWeapons();

    void Build(const VehicleModel& model, bool boss);
    void ApplyTuning();

    // Null before the build.
    OWeaponMount* Primary() const { return primary_.Get(); }
    OWeaponMount* Secondary() const { return secondary_.Get(); }

    // Once a frame, one or the other: by the pilot's controls, or by the fire requests in the ship's state flags.
    void Operate(ShipControls& controls);
    void Replay();

    void Stop();
    void SetHiddenFromPilot(bool hidden);

    // While the boost runs the primary weapon fires charged shots.
    bool IsBoosted() const { return boosted_; }
    float BoostFramesLeft() const { return boostFramesLeft_; }
    void StartBoost();
    void SetBoosted(bool boosted) { boosted_ = boosted; }  // leaves the time as it is
    void CountBoostDown();

    // The pitch that the pilot holds with mouse look; 0 leaves the aim to the assist.
    float VerticalAim() const { return verticalAim_; }
    void SetVerticalAim(float aim) { verticalAim_ = aim; }

private:
    void WatchForCombo(ShipControls& controls);
    void OperatePrimary(float trigger);
    void OperateSecondary(float trigger);
    bool CanAffordSecondary() const;
    void Request(std::uint32_t flag);
    float PrimaryPower() const;
    float SecondaryHoldTime();

    OShip& ship_;
    OwnedObject<OWeaponMount> primary_;
    OwnedObject<OWeaponMount> secondary_;
    bool boosted_ = false;
    float boostFramesLeft_ = 0;
    float verticalAim_ = 0;
    std::optional<std::int32_t> secondaryPressTick_;
};
