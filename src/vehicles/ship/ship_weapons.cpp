#include "vehicles/ship/ship_weapons.h"

#include <algorithm>
#include <cmath>

#include "arena/mesh_parts.h"
#include "arena/weapons/weapon.h"
#include "core/clock.h"
#include "core/console/streams.h"
#include "match/hud.h"
#include "match/net_state.h"
#include "vehicles/controls/ship_controls.h"
#include "vehicles/ship/looks/weapon_mount.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/switches.h"
#include "vehicles/ship/vehicle_data.h"

namespace {

using FiringMode = OWeaponMount::FiringMode;

constexpr float kBoostFrames = 150;

OWeaponMount* NewMount(OShip& ship, const MountModel& model, FiringMode mode) {
    auto* mount = new OWeaponMount(ship, model.mesh, mode);
    if (model.unlit) mount->Model()->SetFlags(0, kShadingFlags);
    return mount;
}

MountTuning Shifted(MountTuning layout, const MountModel& model) {
    layout.position += model.shift;
    return layout;
}

// A negative cost gives ammunition, so such a shot needs room for it.
bool CanAfford(const ShotRating& shot, float ammo, float maximum) {
    const float cost = std::trunc(shot.cost);
    if (!CounterSwitch || cost == 0) return true;
    return cost > 0 ? ammo >= cost : ammo != maximum;
}

}  // namespace

ShipWeapons::ShipWeapons(OShip& ship) : ship_(ship) {}

ShipWeapons::~ShipWeapons() = default;

void ShipWeapons::Build(const VehicleModel& model, bool boss) {
    primary_.Reset(NewMount(ship_, model.primaryMount, FiringMode::kInTurn));
    secondary_.Reset(NewMount(ship_, model.secondaryMount, FiringMode::kAllAtOnce));
    ApplyTuning();
    primary_->SetWeapon(CreatePrimaryWeapon(ship_.Type(), *primary_));
    secondary_->SetWeapon(CreateSuperWeapon(ship_.Type(), *secondary_));
    if (boss) {
        primary_->MakeAdditive();
        secondary_->MakeAdditive();
    }
}

void ShipWeapons::ApplyTuning() {
    if (!primary_ || !secondary_) return;
    const VehicleModel& model = ModelOf(ship_.Type());
    primary_->SetLayout(Shifted(ship_.Tuning().primaryMount, model.primaryMount));
    secondary_->SetLayout(Shifted(ship_.Tuning().secondaryMount, model.secondaryMount));
}

void ShipWeapons::Operate(ShipControls& controls) {
    WatchForCombo(controls);
    OperatePrimary(controls.FirePrimary());
    OperateSecondary(controls.FireSecondary());
}

void ShipWeapons::WatchForCombo(ShipControls& controls) {
    const VehicleModel& model = ModelOf(ship_.Type());
    if (controls.Combo() != model.boostMove || boosted_) return;
    ship_.Signals().PostFlags(ShipFlag::kBoosted);
    ConsoleOut << model.boostLine;
    StartBoost();
}

void ShipWeapons::OperatePrimary(float trigger) {
    if (trigger == 0) return;
    const CombatRatings& ratings = ship_.Ratings();
    if (!CanAfford(ratings.primary, ship_.PrimaryAmmo(), ratings.maximum.primaryAmmo)) {
        ShowMessage("bonnpa", ship_.Slot());
        return;
    }
    Request(ShipFlag::kFiresPrimary);
    primary_->Fire(PrimaryPower());
}

// The other computers of a network game see only whether the trigger is down, so there the weapon gets what their
// Replay will give it: the time since the press, and the release one frame late.
void ShipWeapons::OperateSecondary(float trigger) {
    if (trigger == 0) {
        if (secondaryPressTick_ && ship_.Type() == VehicleType::kMedium) secondary_->Fire(kTriggerReleased);
        secondaryPressTick_.reset();
        return;
    }

    const float power = IsNetworkGame() ? SecondaryHoldTime() : trigger;
    if (!CanAffordSecondary()) {
        ShowMessage("bonnsa", ship_.Slot());
        return;
    }
    Request(ShipFlag::kFiresSecondary);
    secondary_->Fire(power);
}

bool ShipWeapons::CanAffordSecondary() const {
    const CombatRatings& ratings = ship_.Ratings();
    return CanAfford(ratings.Secondary(ship_.SecondaryLevel()), ship_.SecondaryAmmo(), ratings.maximum.secondaryAmmo);
}

void ShipWeapons::Request(std::uint32_t flag) {
    if (IsServer()) {
        ship_.Signals().PostFlags(flag);
    } else {
        ship_.Signals().flags |= flag;
    }
}

void ShipWeapons::Replay() {
    const std::uint32_t flags = ship_.Signals().flags;
    if (flags & ShipFlag::kFiresPrimary) primary_->Fire(PrimaryPower());

    if (flags & ShipFlag::kFiresSecondary) {
        if (secondary_->IsReady()) secondary_->Fire(SecondaryHoldTime());
    } else if (secondaryPressTick_) {
        secondary_->Fire(kTriggerReleased);
        secondaryPressTick_.reset();
    }
}

float ShipWeapons::PrimaryPower() const { return boosted_ ? kChargedShot : kNormalShot; }

// The first call of a press starts the clock.
float ShipWeapons::SecondaryHoldTime() {
    if (!secondaryPressTick_) secondaryPressTick_ = TickCount;
    return static_cast<float>(TicksSince(*secondaryPressTick_));
}

void ShipWeapons::Stop() {
    primary_->Stop();
    secondary_->Stop();
}

void ShipWeapons::SetHiddenFromPilot(bool hidden) {
    primary_->SetHiddenFromPilot(hidden);
    secondary_->SetHiddenFromPilot(hidden);
}

void ShipWeapons::StartBoost() {
    boosted_ = true;
    boostFramesLeft_ = kBoostFrames;
}

void ShipWeapons::CountBoostDown() {
    if (!boosted_) return;
    boostFramesLeft_ = std::max(boostFramesLeft_ - FrameStep, 0.0f);
    boosted_ = boostFramesLeft_ > 0;
}
