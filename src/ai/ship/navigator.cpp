#include "ai/ship/navigator.h"

#include "ai/ship/distances.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr int kFramesBetweenPlans = 32;
constexpr int kFramesBetweenSearches = 10;
constexpr int kFramesBetweenDoorChecks = 10;

constexpr double kGuardedByOpponentSq = Square(1000);
constexpr double kInDoorwaySq = Square(500);

void CountDownToZero(int& frames) {
    if (frames > 0) --frames;
}

// The way to any other bonus is kept until the ship leaves it, a door opens or another bonus is chosen.
bool IsReplannedRegularly(BonusType type) {
    return type == BonusType::kFuel || type == BonusType::kPrimaryAmmo || type == BonusType::kSecondaryAmmo;
}

// A door whose key has run down this far may close before the ship is through.
bool IsSafelyOpen(const ODoor& door) { return door.Key().Charge() > ODoorKey::kFiringCharge; }

ODoor* FirstDoorInTheWay(const AIPath& path) {
    for (const Vec3& waypoint : path.Points()) {
        for (ODoor* door : DoorList()) {
            if (PreciseLengthSq(door->Position() - waypoint) < kInDoorwaySq && !IsSafelyOpen(*door)) return door;
        }
    }
    return nullptr;
}

}  // namespace

void AINavigator::CountDown() {
    CountDownToZero(pointRoute_.replanCountdown);
    for (auto& [type, route] : bonusRoutes_) {
        if (IsReplannedRegularly(type)) CountDownToZero(route.replanCountdown);
        CountDownToZero(route.searchCountdown);
    }
}

void AINavigator::HeadFor(const Vec3& point) {
    wanted_.reset();
    if (point != targetPoint_) Replan();
    targetPoint_ = point;
}

void AINavigator::HeadStraightFor(const Vec3& point) {
    wanted_.reset();
    targetPoint_ = point;
    pointRoute_.path.SetStraight(ship_.BodyPosition(), point);
}

const AIPath& AINavigator::UpdatePath() {
    if (wanted_) {
        RouteToBonus(*wanted_);
    } else {
        RouteToPoint();
    }
    CheckDoors();
    return CurrentRoute().path;
}

void AINavigator::RouteToPoint() {
    if (pointRoute_.replanCountdown > 0) return;
    PlanPath(targetPoint_);
    pointRoute_.replanCountdown = kFramesBetweenPlans;
}

void AINavigator::RouteToBonus(BonusType type) {
    const OBonus* bonus = FindNearestBonus(type);
    Route& route = CurrentRoute();
    if (route.replanCountdown > 0) return;
    route.path.Clear();
    if (bonus) PlanPath(bonus->Position());
    route.replanCountdown = kFramesBetweenPlans;
}

// A new plan ends any visit to a key, and has its doors checked at once.
void AINavigator::PlanPath(const Vec3& to) {
    CurrentRoute().path.Plan(ship_.BodyPosition(), to);
    door_ = nullptr;
    doorCountdown_ = 0;
}

void AINavigator::CheckDoors() {
    if (door_) {
        if (IsSafelyOpen(*door_)) Replan();
        return;
    }
    if (--doorCountdown_ > 0) return;
    doorCountdown_ = kFramesBetweenDoorChecks;

    AIPath& path = CurrentRoute().path;
    door_ = FirstDoorInTheWay(path);
    if (door_) path.Plan(ship_.BodyPosition(), door_->Key().Position());
}

const OBonus* AINavigator::FindNearestBonus(BonusType type) {
    Route& route = bonusRoutes_[type];
    const OBonus* chosen = route.bonus.Get();
    if (route.searchCountdown > 0 && (!chosen || chosen->IsActive())) return chosen;

    route.bonus = SearchForBonus(type);
    route.searchCountdown = kFramesBetweenSearches;
    if (route.bonus.Get() != chosen) route.replanCountdown = 0;
    return route.bonus.Get();
}

OBonus* AINavigator::SearchForBonus(BonusType type) const {
    OBonus* nearest = nullptr;
    double least = kNowhere;
    for (OBonus* bonus : BonusList()) {
        if (!bonus->IsActive() || bonus->Type() != type) continue;
        if (PreciseLengthSq(bonus->Position() - LocalShip()->BodyPosition()) <= kGuardedByOpponentSq) continue;

        const double distanceSq = PreciseLengthSq(bonus->Position() - ship_.BodyPosition());
        if (distanceSq < least) {
            least = distanceSq;
            nearest = bonus;
        }
    }
    return nearest;
}
