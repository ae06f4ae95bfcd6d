#include "ai/personality/sensors.h"

#include <algorithm>

#include "ai/personality/personality.h"
#include "ai/ship/ai_ship.h"
#include "ai/ship/distances.h"
#include "core/clock.h"
#include "core/maths/convert.h"
#include "vehicles/ship/looks/weapon_mount.h"

namespace {

// In engage distances.
constexpr double kNearRange = 4;
constexpr double kFarRange = 10;

constexpr double kRatioAgainstNoShield = 1000;
constexpr double kEagernessAfterDefeat = 1.3;
constexpr std::int32_t kTicksBetweenLooks = 3 * kTicksPerSecond;

double PowerRatio(const OShip& attacker, const CombatRatings& ratings, const OShip& victim) {
    const int shield = ToInt(victim.Shield());
    if (shield <= 0) return kRatioAgainstNoShield;
    const double primaryPower = double{ratings.primary.power} * ToInt(attacker.PrimaryAmmo());
    const double secondaryPower = double{ratings.Secondary(1).power} * ToInt(attacker.SecondaryAmmo());
    return std::max(primaryPower, secondaryPower) / shield;
}

// Returns whether the shield has dropped.
bool ReadShield(const OShip& ship, int& shield) {
    const int before = shield;
    shield = ToInt(ship.Shield());
    return IsShieldBelow(shield, before);
}

}  // namespace

bool OpponentSensor::Update() {
    const OShip& opponent = *LocalShip();
    const double range = pilot_.params.engageDistance;
    position = opponent.BodyPosition();
    distanceSq = pilot_.ship.OpponentDistance();
    seen = pilot_.ship.OpponentSeen();
    near = distanceSq < Square(kNearRange * range);
    far = distanceSq >= Square(kFarRange * range) && !seen;
    alive = opponent.IsAlive();

    shieldDropped = ReadShield(opponent, shield);
    if (!shieldDropped) ++missCount;
    powerRatio = PowerRatio(opponent, opponent.Tuning().ratings, pilot_.ship);

    superShield = SlotHasBonus(opponent.Slot(), ShipEvent::kSuperShield);
    tripleDamage = SlotHasBonus(opponent.Slot(), ShipEvent::kTripleDamage);
    radarJam = SlotHasBonus(opponent.Slot(), ShipEvent::kRadarJam);
    return !IsHidden();
}

bool SelfStateSensor::Update() {
    const OAIShip& ship = pilot_.ship;
    const OShip& opponent = *LocalShip();
    shieldDropped = ReadShield(ship, shield);
    inLineOfFire = ship.OpponentSeesShip();
    threat = inLineOfFire + opponent.Weapons().Primary()->IsAimLocked() + shieldDropped;
    secondary = ToInt(ship.SecondaryAmmo());
    powerRatio = PowerRatio(ship, PilotRatings[StageIndex()], opponent);
    tripleDamage = SlotHasBonus(opponent.Slot(), ShipEvent::kTripleDamage);

    if (!ship.IsAlive()) pilot_.params.engagePriority = kEagernessAfterDefeat * pilot_.savedEngagePriority;
    return true;
}

bool SelfPositionSensor::Update() {
    position = pilot_.ship.BodyPosition();
    threat = pilot_.self.threat;
    return true;
}

bool PathSensor::Update() {
    OAIShip& ship = pilot_.ship;
    shieldBonusDistSq = ship.BonusDistance(BonusType::kShield);
    shieldZoneDistSq = ship.ShieldBaseDistance();
    superShieldDistSq = ship.BonusDistance(BonusType::kSuperShield);
    ownSuperShield = SlotHasBonus(ship.Slot(), ShipEvent::kSuperShield);
    return true;
}

bool OpponentEvaluator::Holds() {
    if (lastKnown_) view_.position = *lastKnown_;
    return lastKnown_.has_value();
}

bool SelfPositionEvaluator::HasNews() {
    if (!noted_) return true;
    if (nextLook_ != 0 && TicksSince(nextLook_) < 0) return false;
    nextLook_ = AddTicks(TickCount, kTicksBetweenLooks);
    return view_.threat != 0;
}
