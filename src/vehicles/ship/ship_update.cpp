// One frame of a ship.

#include "core/clock.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "match/opponent.h"
#include "match/ship_camera.h"
#include "match/ship_track.h"
#include "scene/render_object.h"
#include "vehicles/controls/mouse_look.h"
#include "vehicles/controls/ship_controls.h"
#include "vehicles/ship/body/ground_contact.h"
#include "vehicles/ship/looks/ship_sounds.h"
#include "vehicles/ship/looks/weapon_mount.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/switches.h"

namespace {

constexpr float kSlowestSpeedThatBurnsFuel = 3;
constexpr Vec3 kSpeedWeights{1, 0.2f, 1};  // rising and falling count for little
constexpr float kLandingHeight = 50;
constexpr int kRespawnTicks = 2 * kTicksPerSecond;

// A network game has no intro to choose the chase view, so a new ship asks for it in its first frames.
constexpr int kChaseViewFrames = 20;

// A view switch waits for a delay that only calls count down; this many hurry it along.
constexpr int kSwitchCallsAtDeath = 4;

constexpr int kFramesBeforeAcid = 10;
constexpr float kAcidReach = 110;  // above the lake's level
constexpr float kAcidSprayHeight = 70;
constexpr float kAcidSprayIntensity = -30;
constexpr float kAcidDamage = 0.5f;  // for each booster and frame

ViewSwitch ViewAskedFor(ShipControls& controls) {
    if (controls.FirstPersonView() != 0) return ViewSwitch::kFirstPerson;
    return controls.ChaseView() != 0 ? ViewSwitch::kChase : ViewSwitch::kNone;
}

}  // namespace

void OShip::Update() {
    ++frameCount_;
    if (IsLocal() && controls_) menuKeys_.Update(*controls_, IsAlive());
    weapons_.CountBoostDown();
    bonuses_.Update(signals_, slot_);
    looks_.AnimateOverlays(bonuses_.Has(ShipEvent::kSuperShield));

    int boostersInAcid = 0;
    if (SessionPhase != Phase::kPlay) {
        UpdateStartPhase();
    } else {
        // A ship may pass through all three states in one frame.
        looks_.SetDepthTested(IsAlive());
        const bool wasDying = life_ == LifeState::kDying;
        if (life_ == LifeState::kAlive) UpdateAlive();
        if (life_ == LifeState::kDying) UpdateDying(wasDying);
        if (life_ == LifeState::kDead) UpdateDead();
        boostersInAcid = BurnInAcid();
        UpdateCamera();
    }

    if (IsLocal()) {
        if (!sounds_) sounds_ = std::make_unique<ShipSounds>();
        sounds_->PlayAcid(boostersInAcid);
        sounds_->PlayEngine(Speed());
    }
}

void OShip::UpdateStartPhase() {
    body_.SetWreckGravity(false);
    looks_.PlaceTargetMarker(std::nullopt);
    AutoControl();
    looks_.AnimateFlames();
    MoveBody();
}

void OShip::UpdateAlive() {
    body_.SetFriction(Tuning().handling.friction);
    body_.SetWreckGravity(false);
    if (recorderHook_) recorderHook_->Tick(*this);
    BurnFuel();
    if (IsNetworkGame() && IsLocal()) signals_.flags &= ~ShipFlag::kFiring;
    UpdateTargetMarker();

    const bool piloted = !autoControlForced_ && !DemoPlaying;
    if (piloted && controls_ && !IsMenuOpen()) {
        HumanControl();
    } else {
        AutoControl();
    }
    if (piloted) attachments_.TickAll();
    looks_.AnimateFlames();
    if (recorderHook_ && recorderHook_->MovesShip()) return;

    MoveBody();
    if (IsClient()) return;

    // A ship that meets both ends at once is kicked twice.
    if (body_.IsUpsideDown()) Explode();
    if (Shield() <= 0) Explode();
}

void OShip::UpdateDying(bool wasDying) {
    body_.SetWreckGravity(true);
    if (!autoControlForced_) attachments_.TickAll();
    MoveBody();
    for (int i = 0; i < ShipBody::kPointCount; ++i) body_.SetPointAcceleration(i, {});

    // Without tuning values a wreck has no weight to bring it down. It lands where it is, but not before the next
    // frame, so that a ship that explodes in the same frame does not count as the survivor.
    const bool landed =
        Tuning().CanDrive() ? BodyPosition().y - LandscapeHeightAt(BodyPosition()) < kLandingHeight : wasDying;
    if (IsClient() || !landed) return;
    if (!IsSettling()) Die();
    EndRound();
}

void OShip::UpdateDead() {
    body_.SetWreckGravity(true);
    attachments_.TickAll();
    if (!IsNetworkGame()) return;

    const bool impatient = controls_ && controls_->FirePrimary() != 0;
    if (!impatient && TicksSince(DeathTime) <= kRespawnTicks) return;
    if (IsServer()) {
        PlaceAtStartPoint(PointKind::kEither);
    } else {
        signals_.flags |= ShipFlag::kRespawned;
    }
}

void OShip::HumanControl() {
    weapons_.Operate(*controls_);
    const Steering steering{controls_->Thrust(), controls_->Strafe(), controls_->Turn()};
    if (IsLocal()) SteerByMouse(*this, *controls_);

    if (camera_) weapons_.SetVerticalAim(camera_->IsFirstPerson() ? camera_->PitchOffset() : 0);
    if (!MouseLookSwitch) weapons_.SetVerticalAim(0);
    drive_.Run(steering);

    if (!camera_) return;
    camera_->SwitchView(ViewAskedFor(*controls_), *this);
    if (IsNetworkGame() && frameCount_ < kChaseViewFrames) camera_->SwitchView(ViewSwitch::kChase, *this);
}

void OShip::AutoControl() {
    if (IsRemote() || DemoPlaying) weapons_.Replay();
    drive_.Run({});
    if (camera_) camera_->SwitchView(ViewSwitch::kNone, *this);
}

void OShip::MoveBody() {
    for (int i = 0; i < ShipBody::kPointCount; ++i) body_.SetLinkOffset(i, BoosterPosition(i) - BodyPosition());

    if (IsSettling()) {
        body_.ClearVelocities();
        body_.ClearAccelerations();
        --settleFrames_;
    } else if (IsRemote()) {
        body_.StepRemote(BodyPart()->local);
    } else if (Tuning().CanDrive()) {
        body_.Step(BodyPart()->local, this);
    }
}

float OShip::Speed() const {
    return FrameStep > 0 ? MulComponents(body_.MeanVelocity(), kSpeedWeights).Length() / FrameStep : 0;
}

// Humans pay the Medium's rate whatever they drive.
void OShip::BurnFuel() {
    if (Paused || IsMenuOpen() || Speed() <= kSlowestSpeedThatBurnsFuel) return;
    const CombatRatings& ratings = IsComputerControlled() ? Ratings() : TuningOf(VehicleType::kMedium).ratings;
    AddFuel(ToInt(-ratings.fuelConsumption * FrameStep));
}

void OShip::UpdateTargetMarker() {
    const bool shown = IsLocal() && !DemoPlaying && CurrentDifficultyTuning().showsTargetMarker;
    looks_.PlaceTargetMarker(shown ? std::optional{weapons_.Primary()->UpdateAim()} : std::nullopt);
}

// Returns the number of boosters in the acid. In single play it spares the computer, and everyone when there is none.
int OShip::BurnInAcid() {
    if (!AcidSwitch || frameCount_ <= kFramesBeforeAcid || IsSettling() || !IsAlive()) return 0;
    if (!IsNetworkGame() && (!CurrentAIShip || CurrentAIShip == this)) return 0;

    const auto level = static_cast<float>(SharedTuning.acidLevel);
    int count = 0;
    for (int i = 0; i < kBoosterCount; ++i) {
        const Vec3& booster = BoosterPosition(i);
        if (booster.y >= level + kAcidReach) continue;
        ++count;
        Damage(kAcidDamage * FrameStep, kNoAttacker);
        SpawnSparks({booster.x, level + kAcidSprayHeight, booster.z}, kAcidSprayIntensity);
    }
    return count;
}

// A ship that is no longer alive is circled from outside.
void OShip::UpdateCamera() {
    if (!camera_) return;
    if (partsHidden_) camera_->UpdateFirstPerson();

    if (camera_->Mode() == CameraMode::kLookAhead && !IsAlive()) {
        for (int i = 0; i < kSwitchCallsAtDeath; ++i) camera_->SwitchView(ViewSwitch::kChase, *this);
        camera_->SetMode(CameraMode::kOrbit);
    } else if (camera_->Mode() == CameraMode::kOrbit && IsAlive()) {
        camera_->SetMode(CameraMode::kLookAhead);
    }
}
