// The goals of a fight. Each is a rating and the behaviours that it ranks.

#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "ai/personality/behaviours.h"
#include "ai/personality/personality.h"
#include "ai/ship/ai_ship.h"
#include "ai/ship/distances.h"
#include "core/maths/convert.h"
#include "core/maths/random.h"

namespace {

// So high that a squared distance can be taken from it, to rank the nearer above the farther.
constexpr double kTop = 6e9;

// Still selected, but behind the others.
constexpr double kLow = AITask::kThreshold;

constexpr double kChargePriority = 0.6;
constexpr double kEagerPowerMargin = 1.3;

// None when the goal is finished.
using Rating = std::optional<double>;

template <class... Tasks>
AITaskList ListOf(Tasks... tasks) {
    AITaskList list;
    (list.push_back(std::move(tasks)), ...);
    return list;
}

double TopIf(bool condition) { return condition ? kTop : kLow; }

double NearnessTo(double idealDistance, const OpponentSensor& opponent) {
    return kTop - std::abs(opponent.distanceSq - Square(idealDistance));
}

// ---- Attacks

Rating RatePrimaryAttack(const AIPersonality& pilot) {
    if (ToInt(pilot.ship.PrimaryAmmo()) == 0) return std::nullopt;
    return NearnessTo(pilot.params.fightDistance, pilot.opponent);
}

AITaskList PrimaryAttack(AIPersonality& pilot) { return ListOf(MakeManoeuvre(pilot), MakeFirePrimary(pilot)); }

Rating RateSecondaryAttack(const AIPersonality& pilot) {
    const CombatTraits& traits = pilot.traits.combat;
    const OpponentSensor& opponent = pilot.opponent;
    if (ToInt(pilot.ship.SecondaryAmmo()) == 0 || !opponent.near) return std::nullopt;
    if (traits.superWeaponNeedsDifficulty && RandomChance() >= DifficultyRank()) return std::nullopt;
    if (pilot.ship.Weapons().BoostFramesLeft() != 0) return kLow;

    const double margin = traits.superWeaponIsEager ? kEagerPowerMargin : 1;
    if (margin * pilot.self.powerRatio < opponent.powerRatio) return kTop;
    if (traits.superWeaponIsEager && !(opponent.seen && pilot.self.inLineOfFire)) return kTop;
    return NearnessTo(pilot.params.engageDistance, opponent);
}

AITaskList SecondaryAttack(AIPersonality& pilot) {
    AITaskList behaviours;
    const SuperWeaponCharge charge = pilot.traits.combat.charge;
    if (charge == SuperWeaponCharge::kCreatedFirst) behaviours.push_back(MakeChargeOrRetreat(pilot));
    behaviours.push_back(MakeFireSuperWeapon(pilot));
    if (charge == SuperWeaponCharge::kCreatedLast) behaviours.push_back(MakeChargeOrRetreat(pilot));
    return behaviours;
}

// ---- Manoeuvres

Rating RateHunt(const AIPersonality& pilot) { return TopIf(pilot.opponent.IsHidden()); }

Rating RateApproach(const AIPersonality& pilot) { return TopIf(pilot.opponent.far); }

// A place from which the shots hit is worth keeping, unless the ship is getting the worst of the exchange.
Rating RateHoldAndAim(const AIPersonality& pilot) {
    const OpponentSensor& opponent = pilot.opponent;
    const bool hopeful = pilot.traits.combat.holdsOnThroughMisses && opponent.missCount < pilot.params.hitWindow;
    if (!opponent.shieldDropped && !hopeful) return kLow;
    return TopIf(!pilot.self.shieldDropped || IsShieldBelow(opponent.shield, ToInt(pilot.ship.Shield())));
}

// The nearest flank is the best, but now and then one is rated at random, which keeps the ship on the move.
template <Side kSide>
Rating RateFlank(const AIPersonality& pilot) {
    const auto preferred = static_cast<float>(pilot.params.fightDistance);
    const double nearness = kTop - pilot.ship.FlankDistance(kSide, kFallbackFightDistance, preferred);
    if (nearness <= kLow) return kLow;
    if (RandomChance() <= pilot.params.positionKeepChance) return nearness;
    return RandomChance() * kTop + pilot.traits.combat.leastFlankPriority;
}

Rating RateCharge(const AIPersonality&) { return kChargePriority; }

template <auto kMake, auto... kArguments>
AITaskList Only(AIPersonality& pilot) {
    return ListOf(kMake(pilot, kArguments...));
}

// ---- The goals

// Whether a goal stays in the tree when it ends.
enum class Persistence { kNever, kByTemperament, kAlways };

struct GoalPlan {
    Rating (*rate)(const AIPersonality&);
    AITaskList (*createBehaviours)(AIPersonality&);
    Persistence persistence;
};

constexpr GoalPlan kAttackGoals[] = {
    {RatePrimaryAttack, PrimaryAttack, Persistence::kAlways},
    {RateSecondaryAttack, SecondaryAttack, Persistence::kAlways},
};

constexpr GoalPlan kManoeuvreGoals[] = {
    {RateHunt, Only<MakeHunt>, Persistence::kByTemperament},
    {RateApproach, Only<MakeApproach>, Persistence::kByTemperament},
    {RateHoldAndAim, Only<MakeHoldAndAim>, Persistence::kNever},
    {RateFlank<Side::kRight>, Only<MakeFlank, Side::kRight>, Persistence::kNever},
    {RateFlank<Side::kBack>, Only<MakeTail>, Persistence::kNever},
    {RateFlank<Side::kLeft>, Only<MakeFlank, Side::kLeft>, Persistence::kNever},
    {RateCharge, Only<MakeChargeOrRetreat>, Persistence::kByTemperament},
};

class PlannedGoal final : public AIGoal {
public:
    PlannedGoal(AIPersonality& pilot, const GoalPlan& plan) : pilot_(pilot), plan_(plan) {
        const bool kept = plan.persistence == Persistence::kByTemperament && pilot.traits.combat.keepsManoeuvres;
        if (kept || plan.persistence == Persistence::kAlways) SetRestarts(kEndlessRestarts);
    }

private:
    double Priority() override {
        const Rating rating = plan_.rate(pilot_);
        return rating ? *rating : Withdraw();
    }

    AITaskList CreateChildren() override { return plan_.createBehaviours(pilot_); }

    AIPersonality& pilot_;
    const GoalPlan& plan_;
};

AITaskList MakeGoals(AIPersonality& pilot, std::span<const GoalPlan> plans) {
    AITaskList goals;
    for (const GoalPlan& plan : plans) goals.push_back(std::make_unique<PlannedGoal>(pilot, plan));
    return goals;
}

}  // namespace

AITaskList MakeAttackGoals(AIPersonality& pilot) { return MakeGoals(pilot, kAttackGoals); }

AITaskList MakeManoeuvreGoals(AIPersonality& pilot) { return MakeGoals(pilot, kManoeuvreGoals); }
