// How a ship comes into the arena, is hurt and leaves the fight.

#include <utility>

#include "core/clock.h"
#include "core/maths/random.h"
#include "match/game_flow.h"
#include "match/hud.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "match/opponent.h"
#include "match/sound_bank.h"
#include "scene/render_object.h"
#include "vehicles/players/kills.h"
#include "vehicles/ship/ship.h"
#include "world/world.h"

namespace {

constexpr Placement kDefaultPlacement{.position = {-1008, 1007, 3448}};
constexpr int kSettleFrames = 3;
constexpr float kHeightOverGround = 100;

// Where there are several surfaces, the ground is sought from this far above the placement.
constexpr float kGroundSearchHeight = 150;

constexpr float kTripleDamageFactor = 3;

constexpr float kTelefragDistance = 450;
constexpr float kTelefragDamage = 10000;

// An explosion throws the back right corner up, so that the wreck tumbles.
constexpr int kKickedPoint = 2;
constexpr float kLeastKick = 3000;
constexpr float kKickSpread = 1000;
constexpr Vec3 kWreckFriction{0.001f, 0.03f, 0.001f};

}  // namespace

void OShip::PlaceAtStartPoint(const Placement& placement, Arrival arrival) {
    Arrive(placement.position == Vec3Zero ? kDefaultPlacement : placement, arrival);
}

void OShip::Arrive(const Placement& placement, Arrival arrival) {
    placement_ = placement;
    effects_.StopSmoke();
    KillShipsAt(placement.position);

    P3DObject& hull = *BodyPart();
    hull.local = Matrix::FromAngles({0, placement.heading, 0}, placement.position + Vec3{0, kGroundSearchHeight, 0});
    SnapPartToGround();
    body_.Reset();
    body_.SetOrientation(MatrixToQuaternion(hull.local));
    body_.SetFriction(Tuning().handling.friction);
    settleFrames_ = kSettleFrames;

    life_ = LifeState::kAlive;
    deathCounted_ = false;
    looks_.PlayPlacementEffect();
    if (IsServer())
        signals_.PostPlacement(arrival == Arrival::kTeleport ? ShipFlag::kTeleported : ShipFlag::kRespawned);
    if (camera_) {
        camera_->SetPitchOffset(0);
        weapons_.SetVerticalAim(0);
    }
    if (arrival == Arrival::kFresh) {
        weapons_.Stop();
        stores_.Refill();
        bonuses_.Clear(slot_);
    }
    HudMessages->SetSuspended(false);
}

void OShip::KillShipsAt(const Vec3& point) const {
    for (OShip* other : ShipsInArena()) {
        if (other != this && Distance(other->BodyPosition(), point) < kTelefragDistance) {
            other->Damage(kTelefragDamage, slot_);
        }
    }
}

// The world matrix follows at once, for the next ship to be placed and for the intro's camera.
void OShip::SnapPartToGround() {
    P3DObject& hull = *BodyPart();
    hull.Position().y = CurrentWorld()->AltitudeAt(hull.Position()) + kHeightOverGround;
    hull.world = hull.local;
}

void OShip::Damage(float amount, int attacker) {
    if (IsClient() || recorderHook_) return;
    if (bonuses_.Has(ShipEvent::kSuperShield)) amount *= SharedTuning.superShieldFactor;
    if (SlotHasBonus(attacker, ShipEvent::kTripleDamage)) amount *= kTripleDamageFactor;

    lastAttacker_ = attacker;
    stores_.DrainShield(amount);
    if (Shield() > 0 || std::exchange(deathCounted_, true)) return;

    if (IsServer()) ReportKill(attacker, *this);
    lastAttacker_ = kNoAttacker;
}

void OShip::Push(const Vec3& point) {
    if (!IsAlive()) return;
    looks_.FlashHit(point);
    PlaySound(bonuses_.Has(ShipEvent::kSuperShield) ? SoundId::kSuperShieldHit : SoundId::kShieldHit, BodyPosition());
}

void OShip::PushAt(const Vec3& point) {
    if (IsAlive()) looks_.FlashRecharge(point);
}

// Both ships of a contact do this, each by its own collision power and the other's speed.
void OShip::OnCollision(const PCollisionContact& contact) {
    OShip* other = AsShip(*contact.other);
    if (!other) return;
    const Vec3 away = (BodyPosition() - other->BodyPosition()).Normalized();
    const Vec3 impulse = away * (Tuning().handling.collisionPower * other->body_.VelocitySum().Length());
    body_.AddImpulse(impulse);
    other->body_.AddImpulse(-impulse);
    other->Push(BodyPosition());
}

void OShip::Explode() {
    if (IsSettling()) return;
    life_ = LifeState::kDying;
    weapons_.Stop();
    PlaySound(SoundId::kExplosion, BodyPosition());
    effects_.StartSmoke(*BodyPart());
    body_.AddPointForce(kKickedPoint, {0, kLeastKick + kKickSpread * RandomUnit(), 0});
    body_.SetFriction(kWreckFriction);
}

// Only the server's word ends the life of a ship that another computer steers. When a guess at where it has got to
// runs off the map, it stands where it was last heard of.
void OShip::OnOutOfBounds() {
    PWorld* world = CurrentWorld();
    if (IsRemote() && body_.StandAtLatestState(BodyPart()->local) && world && world->IsInBounds(Position())) return;
    body_.Reset();
    SnapPartToGround();
    if (life_ == LifeState::kDead || IsSettling() || (IsClient() && IsRemote())) return;
    Die();
    EndRound();
}

void OShip::Die() {
    life_ = LifeState::kDead;
    DeathTime = TickCount;
    PlaySound(SoundId::kExplosion, BodyPosition());
    effects_.StopSmoke();
}

void OShip::FollowLifeState(LifeState state) {
    if (std::exchange(life_, state) == state) return;
    if (state == LifeState::kAlive) effects_.StopSmoke();
    if (state == LifeState::kDying) Explode();
    if (state == LifeState::kDead && !IsSettling()) Die();
}

// In single play, any ship's end is the end of the round.
void OShip::EndRound() {
    OShip* player = LocalShip();
    if (IsNetworkGame() || ResultsShowing || !player) return;
    HudMessages->Clear();
    HudMessages->SetSuspended(true);

    RoundOutcome outcome = RoundOutcome::kLost;
    if (player->IsAlive()) {
        player->life_ = LifeState::kRoundWon;
        outcome = RoundOutcome::kWon;
    }
    if (RoundTimeLeft <= 0) outcome = RoundOutcome::kTimeUp;

    const int opponentWins = CurrentAIShip ? SlotFrags[CurrentAIShip->Slot()] : 0;
    Game->ShowResults({player, CurrentAIShip, outcome, SlotFrags[LocalPlayerSlot], opponentWins});
}
