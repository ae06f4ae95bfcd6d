// The behaviours that decide how keen the pilot is to fight, and that fire its weapons.

#include <algorithm>

#include "ai/personality/behaviours.h"
#include "ai/personality/personality.h"
#include "ai/ship/ai_controls.h"
#include "ai/ship/ai_ship.h"
#include "ai/ship/distances.h"
#include "core/clock.h"
#include "core/maths/convert.h"
#include "core/maths/random.h"
#include "vehicles/ship/looks/weapon_mount.h"

namespace {

// The root of the fight. Its eagerness grows while the fight goes well, and shrinks twice as fast when it does not.
class Engage final : public AIBehaviour {
public:
    explicit Engage(AIPersonality& pilot)
        : AIBehaviour(pilot, {&pilot.opponentEvaluator, &pilot.selfStateEvaluator, &pilot.pathEvaluator}) {}

private:
    static constexpr double kColdTrailSq = Square(1000);
    static constexpr double kJamDecayPerFrame = 0.00001;
    static constexpr double kBold = 1.5;
    static constexpr double kWary = 0.7;
    static constexpr double kOverwhelmingPower = 2;
    static constexpr int kBoldSpellChoices = 5;  // 0 to 4 seconds
    static constexpr std::uint32_t kMicrosecondsPerSecond = 1'000'000;
    static constexpr double kWeakShieldPerRank = 0.25;
    static constexpr double kLossPerGain = 2;

    AITaskList CreateChildren() override { return MakeAttackGoals(pilot_); }

    double Priority() override {
        if (!opponent_.alive) return Withdraw();
        if (opponent_.IsHidden() && ship_.DistanceTo(opponent_.position) <= kColdTrailSq) {
            jamDecay_ -= kJamDecayPerFrame * FrameStep;
            return params_.engagePriority * jamDecay_;
        }
        jamDecay_ = 1;

        if (self_.tripleDamage) return params_.engagePriority * kBold;
        if (opponent_.superShield || opponent_.tripleDamage) {
            return std::max(params_.engagePriority * kWary, kThreshold);
        }
        if (self_.powerRatio <= opponent_.powerRatio * kOverwhelmingPower) return params_.engagePriority;
        Delay(RandomBelow(kBoldSpellChoices) * kMicrosecondsPerSecond);
        return params_.engagePriority * kBold;
    }

    void Act() override {
        const double step = params_.engageStep * FrameStep * (IsWinning() ? 1 : -kLossPerGain);
        params_.engagePriority = std::max(params_.engagePriority + step, pilot_.savedEngagePriority);
        if (self_.shieldDropped || opponent_.near) {
            AimAtOpponent();
        } else {
            ship_.StopAiming();
        }
    }

    bool IsWinning() const {
        return self_.powerRatio > opponent_.powerRatio || self_.shield >= double{pilot_.initial.shield} ||
               IsOpponentWeak();
    }

    // The division is whole, so above the easy level any shield short of the initial one is weak.
    bool IsOpponentWeak() const {
        const std::uint32_t initial = ToWrapped(LocalShip()->Tuning().ratings.initial.shield);
        if (initial == 0) return false;
        const std::uint32_t wholeShields = static_cast<std::uint32_t>(opponent_.shield) / initial;
        return wholeShields < DifficultyRank() * kWeakShieldPerRank;
    }

    double jamDecay_ = 1;
};

class Manoeuvre final : public AIBehaviour {
public:
    explicit Manoeuvre(AIPersonality& pilot) : AIBehaviour(pilot, {&pilot.opponentEvaluator}) {}

private:
    AITaskList CreateChildren() override { return MakeManoeuvreGoals(pilot_); }
    double Priority() override { return params_.engagePriority; }
    void Act() override {}
};

class FiringBehaviour : public AIBehaviour {
protected:
    using AIBehaviour::AIBehaviour;

    // Counts one more step of waiting.
    bool IsShotDue() { return pilot_.shotCounter++ >= params_.fireInterval; }

    bool IsAimLocked() const { return ship_.Weapons().Primary()->IsAimLocked(); }
};

// Fires in bursts: freely while few steps have gone by without a hit, and then after a pause.
class FirePrimary final : public FiringBehaviour {
public:
    explicit FirePrimary(AIPersonality& pilot)
        : FiringBehaviour(pilot, {&pilot.opponentEvaluator, &pilot.selfStateEvaluator}) {}

private:
    double Priority() override { return kPressing; }

    void Act() override {
        if (!opponent_.near || !opponent_.seen) return;
        if (RandomChance() < params_.holdFireChance && !self_.inLineOfFire) return;

        if (opponent_.missCount < params_.hitWindow || (IsShotDue() && IsSureOfAim())) {
            AimAtOpponent();
            ship_.PilotControls().TapPrimary();
            pilot_.shotCounter = 0;
        } else {
            opponent_.missCount = 0;
        }
    }

    // A plain distance is set against a squared one, so the last test holds only when the ships all but coincide.
    bool IsSureOfAim() const {
        return !pilot_.traits.combat.needsAimAfterMisses || IsAimLocked() ||
               opponent_.distanceSq <= params_.fightDistance / 2;
    }
};

// Uses the super weapon by the personality's tactic, or now and then makes the combination move instead.
class FireSuperWeapon final : public FiringBehaviour {
public:
    explicit FireSuperWeapon(AIPersonality& pilot)
        : FiringBehaviour(pilot, {&pilot.opponentEvaluator, &pilot.selfPositionEvaluator, &pilot.selfStateEvaluator}),
          tactic_(pilot.traits.combat.superWeapon) {
        SetRestarts(kEndlessRestarts);
    }

private:
    using enum SuperWeaponTactic;

    // In engage distances.
    bool IsWithin(double range) const { return opponent_.distanceSq < Square(range * params_.engageDistance); }
    bool IsBeyond(double range) const { return opponent_.distanceSq > Square(range * params_.engageDistance); }

    double Priority() override {
        switch (tactic_) {
            case kSparingly: return IsBeyond(0.5) && IsWithin(2) ? kPressing : Withdraw();
            case kPointBlank: return IsWithin(1) ? kPressing : Withdraw();
            case kBombardment: return IsBeyond(1) ? 2 * kPressing : Withdraw();
            case kNever: RandomTable.Draw(); break;  // the course of a game depends on every draw
        }
        return Withdraw();
    }

    void Act() override {
        AimAtOpponent();
        if (RandomChance() < params_.secondaryFireChance) {
            ship_.PilotControls().SetCombo(ComboMove::kUUUDU);
            SetDone();
        } else if (tactic_ == kSparingly) {
            FireSparingly();
        } else if (tactic_ == kPointBlank && opponent_.seen) {
            ship_.PilotControls().ReleaseSecondary();
        } else if (tactic_ == kBombardment && opponent_.seen && IsShotDue()) {
            FireAndWait();
        }
    }

    void FireSparingly() {
        if (!IsShotDue()) return;
        const int reserve = RandomBelow(ToInt(pilot_.initial.secondaryAmmo / 2));
        if (reserve > self_.secondary) return;

        if (!IsWithin(1) || IsAimLocked()) {
            FireAndWait();
        } else {
            opponent_.missCount = 0;
        }
    }

    void FireAndWait() {
        ship_.PilotControls().ReleaseSecondary();
        pilot_.shotCounter = 0;
    }

    SuperWeaponTactic tactic_;
};

}  // namespace

std::unique_ptr<AITask> MakeEngage(AIPersonality& pilot) { return std::make_unique<Engage>(pilot); }

std::unique_ptr<AITask> MakeManoeuvre(AIPersonality& pilot) { return std::make_unique<Manoeuvre>(pilot); }

std::unique_ptr<AITask> MakeFirePrimary(AIPersonality& pilot) { return std::make_unique<FirePrimary>(pilot); }

std::unique_ptr<AITask> MakeFireSuperWeapon(AIPersonality& pilot) { return std::make_unique<FireSuperWeapon>(pilot); }
