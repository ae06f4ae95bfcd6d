#include "game/frontend/recorder/demo_gunner.h"

#include <array>

#include "core/clock.h"
#include "core/maths/random.h"
#include "game/view/camera_geometry.h"
#include "scene/render_object.h"
#include "vehicles/ship/ship.h"

namespace {

using Span = DemoGunner::Span;

constexpr Span Seconds(double least, double randomExtra) {
    return {static_cast<int>(least * kTicksPerSecond), static_cast<int>(randomExtra * kTicksPerSecond)};
}

constexpr float kSightRange = 1200;
constexpr float kRoomToBoost = 1000;
constexpr float kRoomToFire = 500;

constexpr Span kPause = Seconds(0.5, 1.5);
constexpr Span kPrimaryBurst = Seconds(0.5, 2.5);
constexpr Span kBoostedBurst = Seconds(1, 1);
constexpr Span kBetweenBoosts = Seconds(20, 10);

struct SuperWeaponUse {
    Span between;
    Span burst;
};

constexpr std::array<SuperWeaponUse, kVehicleTypeCount> kSuperWeaponUses{{
    {Seconds(20, 10), Seconds(1, 1)},  // big truck
    {Seconds(20, 10), Seconds(2, 4)},  // medium
    {Seconds(20, 10), Seconds(1, 2)},  // handy
    {Seconds(10, 10), Seconds(1, 3)},  // fast
}};

}  // namespace

void DemoGunner::Timer::Set(int ticks) { end_ = AddTicks(TickCount, ticks); }

void DemoGunner::Timer::Set(const Span& span) { Set(span.least + RandomBelow(span.randomExtra)); }

bool DemoGunner::Timer::IsDue() const { return !end_ || TicksSince(*end_) >= 0; }

void DemoGunner::Start(const Delays& delays) {
    fire_ = Fire::kNone;
    superWeapon_.Set(delays.superWeapon);
    boost_.Set(delays.boost);
}

void DemoGunner::Update(OShip& ship) {
    if (action_.IsDue()) {
        if (fire_ == Fire::kNone) {
            OpenFire(ship);
        } else {
            CeaseFire();
        }
    }

    const std::uint32_t trigger = fire_ == Fire::kSecondary ? ShipFlag::kFiresSecondary : ShipFlag::kFiresPrimary;
    ship.Signals().flags = fire_ == Fire::kNone ? 0 : trigger;
    ship.Weapons().SetBoosted(fire_ == Fire::kPrimaryWithBoost);
}

void DemoGunner::OpenFire(OShip& ship) {
    const Matrix& pose = ship.BodyPart()->local;
    const float room = TerrainFreeDistance(pose.t, pose.r2, kSightRange);
    if (room <= kRoomToFire) return;

    if (room > kRoomToBoost && boost_.IsDue()) {
        fire_ = Fire::kPrimaryWithBoost;
        action_.Set(kBoostedBurst);
        boost_.Set(kBetweenBoosts);
        ship.Weapons().StartBoost();
    } else if (superWeapon_.IsDue()) {
        const SuperWeaponUse& use = kSuperWeaponUses[IndexOf(ship.Type())];
        fire_ = Fire::kSecondary;
        superWeapon_.Set(use.between);
        action_.Set(use.burst);
    } else {
        fire_ = Fire::kPrimary;
        action_.Set(kPrimaryBurst);
    }
}

void DemoGunner::CeaseFire() {
    fire_ = Fire::kNone;
    action_.Set(kPause);
}
