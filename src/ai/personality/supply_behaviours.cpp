// The behaviours that fetch bonuses and visit the bases.

#include "ai/personality/behaviours.h"
#include "ai/personality/personality.h"
#include "ai/ship/ai_ship.h"
#include "ai/ship/distances.h"
#include "arena/fixtures/arena_setup.h"
#include "core/clock.h"
#include "core/maths/convert.h"
#include "core/maths/random.h"

namespace {

// Squared distances beyond which a supply, and a bonus that is merely nice to have, count as absent.
constexpr double kNoSupplySq = 6e9;
constexpr double kNoLuxurySq = 2e9;

constexpr double kAtBaseSq = Square(300);

// The priority of what is worth fetching only when there is nothing else to do.
constexpr double kIdle = AITask::kThreshold;

constexpr std::int32_t kPatienceTicks = 10'000'000;
constexpr std::uint32_t kBackOffTime = 5'000'000;  // microseconds
constexpr double kBackOffShare = 0.5;

// A store that can hold nothing is full.
double Share(float amount, float capacity) { return capacity == 0 ? 1 : ToInt(amount) / double{capacity}; }

// The priority of a ship that has reached a base: it stays until the store is full.
double StayUntilFull(float amount, float maximum) { return ToInt(amount) < ToInt(maximum) ? kPressing : 0; }

bool PrefersBase(double baseSq, double bonusSq, double share, const BasePreference& preference) {
    if (bonusSq >= kNoSupplySq) return true;
    return baseSq < kNoSupplySq && baseSq < preference.detour * bonusSq && share < preference.lowShare;
}

// Goes for a bonus of one kind. Once near it the behaviour is armed: if it is still there when its patience has run
// out, it loses half its priority for a while.
class SupplyBehaviour : public AIBehaviour {
protected:
    SupplyBehaviour(AIPersonality& pilot, BonusType type, std::initializer_list<AIEvaluator*> conditions)
        : AIBehaviour(pilot, conditions), traits_(pilot.traits.supply), type_(type) {
        ClaimHelm();
    }

    double BonusDistance() { return ship_.BonusDistance(type_); }
    bool IsAt(const Vec3& base) const { return ship_.DistanceTo(base) < kAtBaseSq; }

    // Whether a weapon bonus is worth a detour: within `reach` squared route radii for each rank of difficulty.
    bool IsWithinReach(double distanceSq, double reach) const {
        return distanceSq <= DifficultyRank() * params_.routeRadiusSq * reach;
    }

    void GoToBase(const Vec3& point) {
        ship_.GoTo(point);
        armed_ = true;
    }

    void GoToBonus();
    void Disarm() { armed_ = false; }

    const SupplyTraits& traits_;

private:
    // What to do with the helm.
    virtual void Fetch() { GoToBonus(); }
    virtual std::uint32_t BackOffTime() const { return kBackOffTime; }

    void Act() final {
        if (IsGranted()) {
            Fetch();
        } else {
            Disarm();
        }
    }

    BonusType type_;
    bool armed_ = true;
    std::optional<std::int32_t> rearmTime_;
};

void SupplyBehaviour::GoToBonus() {
    if (!armed_) {
        armed_ = ship_.BonusNear(type_);
        if (armed_) rearmTime_ = AddTicks(TickCount, kPatienceTicks);
    } else if (!rearmTime_ || TicksSince(*rearmTime_) >= 0) {
        rearmTime_.reset();
        Disarm();
        if (ship_.BonusNear(type_)) {
            Delay(BackOffTime());
            ScalePriority(kBackOffShare);
            return;
        }
    }
    ship_.GoToBonus(type_);
}

class FetchFuel final : public SupplyBehaviour {
public:
    explicit FetchFuel(AIPersonality& pilot)
        : SupplyBehaviour(pilot, BonusType::kFuel, {&pilot.opponentEvaluator, &pilot.selfStateEvaluator}) {}

private:
    static constexpr double kUrgencyNearShieldBonus = 1.4;

    double Priority() override {
        if (ship_.FuelBaseDistance() >= kNoSupplySq && BonusDistance() >= kNoSupplySq) return Withdraw();
        if (IsAt(FuelBasePoint) && self_.threat < SelfStateSensor::kFullThreat) {
            return StayUntilFull(ship_.Fuel(), pilot_.maximum.fuel);
        }
        const bool nearShieldBonus = pilot_.protection.shieldBonusDistSq <= params_.supplyRadiusSq;
        const double urgency = nearShieldBonus ? kUrgencyNearShieldBonus : traits_.fuelUrgency;
        return params_.fuelSupplyBias - Share(ship_.Fuel(), pilot_.initial.fuel) + urgency;
    }

    void Fetch() override {
        const double share = Share(ship_.Fuel(), pilot_.maximum.fuel);
        if (PrefersBase(ship_.FuelBaseDistance(), BonusDistance(), share, traits_.fuel)) {
            GoToBase(traits_.stopsAtFuelBase && IsAt(FuelBasePoint) ? ship_.BodyPosition() : FuelBasePoint);
        } else {
            GoToBonus();
        }
    }
};

class FetchShield final : public SupplyBehaviour {
public:
    explicit FetchShield(AIPersonality& pilot)
        : SupplyBehaviour(pilot, BonusType::kShield,
                          {&pilot.opponentEvaluator, &pilot.selfStateEvaluator, &pilot.pathEvaluator}) {
        Disarm();
    }

private:
    static constexpr double kUrgency = 1;
    static constexpr double kUrgencyNearBonus = 1.5;
    static constexpr double kFearOfPower = 0.1;

    double Priority() override {
        const PathSensor& sources = pilot_.protection;
        if (sources.shieldZoneDistSq >= kNoSupplySq && sources.shieldBonusDistSq >= kNoSupplySq) return Withdraw();
        if (IsAt(ShieldBasePoint) && self_.threat <= traits_.threatEnduredAtShieldBase) {
            return StayUntilFull(Shield(), pilot_.maximum.shield);
        }
        if (sources.shieldBonusDistSq <= params_.supplyRadiusSq) {
            return params_.shieldSupplyBias - Share(Shield(), pilot_.maximum.shield) + kUrgencyNearBonus;
        }
        const double fear = kFearOfPower * opponent_.powerRatio;
        return fear - Share(Shield(), pilot_.initial.shield) + params_.shieldSupplyBias + kUrgency;
    }

    void Fetch() override {
        const PathSensor& sources = pilot_.protection;
        const double share = Share(Shield(), pilot_.maximum.shield);
        if (PrefersBase(sources.shieldZoneDistSq, sources.shieldBonusDistSq, share, traits_.shield)) {
            ship_.GoTo(ShieldBasePoint);
            Disarm();
        } else {
            GoToBonus();
        }
    }

    float Shield() const { return static_cast<float>(self_.shield); }
};

// One base serves both kinds of ammunition.
class FetchAmmo : public SupplyBehaviour {
protected:
    FetchAmmo(AIPersonality& pilot, BonusType type)
        : SupplyBehaviour(pilot, type, {&pilot.opponentEvaluator, &pilot.selfStateEvaluator}) {}

    bool HasSource() { return ship_.AmmoBaseDistance() < kNoSupplySq || BonusDistance() < kNoSupplySq; }

    void GoToSource(double share, const BasePreference& preference) {
        if (PrefersBase(ship_.AmmoBaseDistance(), BonusDistance(), share, preference)) {
            GoToBase(AmmoBasePoint);
        } else {
            GoToBonus();
        }
    }
};

class FetchPrimaryAmmo final : public FetchAmmo {
public:
    explicit FetchPrimaryAmmo(AIPersonality& pilot) : FetchAmmo(pilot, BonusType::kPrimaryAmmo) {}

private:
    static constexpr int kThreatEnduredAtBase = 1;
    static constexpr double kUrgency = 1;

    double Priority() override {
        if (!HasSource()) return Withdraw();
        if (IsAt(AmmoBasePoint) && self_.threat <= kThreatEnduredAtBase) {
            return StayUntilFull(ship_.SecondaryAmmo(), pilot_.maximum.secondaryAmmo);
        }
        // With no ammunition at all this is infinite, and meant to be.
        const double weakness = (1 - pilot_.savedEngagePriority) / self_.powerRatio;
        return weakness - Share(ship_.PrimaryAmmo(), pilot_.initial.primaryAmmo) + params_.primarySupplyBias + kUrgency;
    }

    void Fetch() override { GoToSource(Share(ship_.PrimaryAmmo(), pilot_.maximum.primaryAmmo), traits_.primaryAmmo); }
};

class FetchSecondaryAmmo final : public FetchAmmo {
public:
    explicit FetchSecondaryAmmo(AIPersonality& pilot) : FetchAmmo(pilot, BonusType::kSecondaryAmmo) {}

private:
    static constexpr double kUrgencyNearBonus = 1.6;

    double Priority() override {
        if (!HasSource()) return Withdraw();
        if (BonusDistance() > params_.ammoSupplyRadiusSq) return kIdle;
        return params_.ammoSupplyBias - Share(ship_.SecondaryAmmo(), pilot_.initial.secondaryAmmo) + kUrgencyNearBonus;
    }

    void Fetch() override {
        GoToSource(Share(ship_.SecondaryAmmo(), pilot_.maximum.secondaryAmmo), traits_.secondaryAmmo);
    }
};

class FetchSuperShield final : public SupplyBehaviour {
public:
    explicit FetchSuperShield(AIPersonality& pilot)
        : SupplyBehaviour(pilot, BonusType::kSuperShield,
                          {&pilot.pathEvaluator, &pilot.selfStateEvaluator, &pilot.opponentEvaluator}) {}

private:
    // It matters less to a ship that is ahead: already the only one with a super shield.
    struct Urgency {
        double usual;
        double ahead;
    };

    static constexpr int kThreatIgnored = 1;
    static constexpr Urgency kInPeace{0.9, 0.8};
    static constexpr Urgency kNearUnderThreat{0.9, 0.7};
    static constexpr Urgency kFarUnderThreat{0.7, 0.5};

    const Urgency& UrgencyAt(double distanceSq) const {
        if (self_.threat <= kThreatIgnored) return kInPeace;
        return distanceSq <= params_.routeRadiusSq ? kNearUnderThreat : kFarUnderThreat;
    }

    double Priority() override {
        const double distanceSq = pilot_.protection.superShieldDistSq;
        if (distanceSq > kNoLuxurySq) return Withdraw();

        const bool ahead = pilot_.protection.ownSuperShield && !opponent_.superShield;
        const Urgency& urgency = UrgencyAt(distanceSq);
        return params_.superShieldBias + (ahead ? urgency.ahead : urgency.usual);
    }
};

constexpr double kWeaponBonusReach = 100;

class FetchTripleDamage final : public SupplyBehaviour {
public:
    explicit FetchTripleDamage(AIPersonality& pilot)
        : SupplyBehaviour(pilot, BonusType::kTripleDamage, {&pilot.selfStateEvaluator}) {}

private:
    static constexpr double kWhimReach = 10;
    static constexpr std::uint32_t kWhimTime = 5'000'000;  // microseconds
    static constexpr float kFaintestWhim = 0.7f;
    static constexpr float kWhimSpread = 0.3f;

    double Priority() override {
        if (self_.tripleDamage) return Withdraw();
        const double distanceSq = BonusDistance();
        if (distanceSq > kNoLuxurySq) return Withdraw();
        if (!traits_.dithersOverTripleDamage) return IsWithinReach(distanceSq, kWeaponBonusReach) ? kPressing : kIdle;

        if (!IsWithinReach(distanceSq, kWhimReach)) return kIdle;
        Delay(kWhimTime);
        return kFaintestWhim + kWhimSpread * RandomChance();
    }
};

class FetchUpgrade final : public SupplyBehaviour {
public:
    explicit FetchUpgrade(AIPersonality& pilot)
        : SupplyBehaviour(pilot, BonusType::kUpgrade, {&pilot.selfStateEvaluator}) {}

private:
    // A ship that is outgunned goes any distance, if it has the ammunition to make use of a better weapon.
    double Priority() override {
        const double distanceSq = BonusDistance();
        const bool absent = traits_.givesUpUpgradeAtLimit ? distanceSq >= kNoLuxurySq : distanceSq > kNoLuxurySq;
        if (absent) return Withdraw();
        if (IsWithinReach(distanceSq, kWeaponBonusReach)) return kPressing;
        if (opponent_.powerRatio <= self_.powerRatio) return kIdle;
        return kIdle + Share(static_cast<float>(self_.secondary), pilot_.initial.secondaryAmmo);
    }

    std::uint32_t BackOffTime() const override { return traits_.upgradeBackOff; }
};

}  // namespace

std::unique_ptr<AITask> MakeFetchFuel(AIPersonality& pilot) { return std::make_unique<FetchFuel>(pilot); }

std::unique_ptr<AITask> MakeFetchShield(AIPersonality& pilot) { return std::make_unique<FetchShield>(pilot); }

std::unique_ptr<AITask> MakeFetchPrimaryAmmo(AIPersonality& pilot) { return std::make_unique<FetchPrimaryAmmo>(pilot); }

std::unique_ptr<AITask> MakeFetchSecondaryAmmo(AIPersonality& pilot) {
    return std::make_unique<FetchSecondaryAmmo>(pilot);
}

std::unique_ptr<AITask> MakeFetchSuperShield(AIPersonality& pilot) { return std::make_unique<FetchSuperShield>(pilot); }

std::unique_ptr<AITask> MakeFetchTripleDamage(AIPersonality& pilot) {
    return std::make_unique<FetchTripleDamage>(pilot);
}

std::unique_ptr<AITask> MakeFetchUpgrade(AIPersonality& pilot) { return std::make_unique<FetchUpgrade>(pilot); }
