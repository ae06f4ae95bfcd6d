// The behaviours that move the ship in a fight.

#include "ai/personality/behaviours.h"
#include "ai/personality/personality.h"
#include "ai/ship/ai_controls.h"
#include "ai/ship/ai_ship.h"
#include "ai/ship/distances.h"
#include "core/maths/convert.h"

namespace {

constexpr double kArrivedSq = Square(1000);

class ManoeuvreBehaviour : public AIBehaviour {
protected:
    ManoeuvreBehaviour(AIPersonality& pilot, std::initializer_list<AIEvaluator*> conditions)
        : AIBehaviour(pilot, conditions) {
        ClaimHelm();
    }

    void GoToFlank(Side side) {
        ship_.GoToFlank(side, kFallbackFightDistance, static_cast<float>(params_.fightDistance));
    }

private:
    // A step with the helm, and one without.
    virtual void Move() = 0;
    virtual void Yield() {}

    double Priority() final { return kPressing; }

    void Act() final {
        if (IsGranted()) {
            Move();
        } else {
            Yield();
        }
    }
};

// Goes to where a hidden opponent was last known to be, and looks around there.
class Hunt final : public ManoeuvreBehaviour {
public:
    explicit Hunt(AIPersonality& pilot) : ManoeuvreBehaviour(pilot, {&pilot.opponentEvaluator}) {}

private:
    // The ship reads this turn in its next update, before it steers by itself again.
    void Move() override {
        ship_.StopAiming();
        ship_.GoTo(opponent_.position);
        if (ship_.DistanceTo(opponent_.position) <= kArrivedSq) ship_.PilotControls().SetTurn(1);
    }
};

class Approach final : public ManoeuvreBehaviour {
public:
    explicit Approach(AIPersonality& pilot) : ManoeuvreBehaviour(pilot, {&pilot.opponentEvaluator}) {}

private:
    void Move() override { ship_.GoTo(opponent_.position); }
};

class HoldAndAim final : public ManoeuvreBehaviour {
public:
    explicit HoldAndAim(AIPersonality& pilot) : ManoeuvreBehaviour(pilot, {&pilot.opponentEvaluator}) {}

private:
    void Move() override {
        AimAtOpponent();
        ship_.GoTo(ship_.BodyPosition());
    }
};

// Keeps to one side of the opponent. Under fire, and above the easy level, it dodges to the other.
class Flank final : public ManoeuvreBehaviour {
public:
    Flank(AIPersonality& pilot, Side side)
        : ManoeuvreBehaviour(pilot, {&pilot.opponentEvaluator, &pilot.selfStateEvaluator}), side_(side) {}

private:
    void Move() override {
        AimAtOpponent();
        if (Difficulty == DifficultyLevel::kEasy || self_.threat < SelfStateSensor::kFullThreat) {
            GoToFlank(side_);
            return;
        }

        const bool onRight = side_ == Side::kRight;
        ship_.BackOff(onRight ? OAIShip::SideStep::kLeft : OAIShip::SideStep::kRight);
        GoToFlank(onRight ? Side::kLeft : Side::kRight);
    }

    Side side_;
};

class Tail final : public ManoeuvreBehaviour {
public:
    explicit Tail(AIPersonality& pilot) : ManoeuvreBehaviour(pilot, {}) {}

private:
    void Move() override { GoToFlank(Side::kBack); }
};

// Under threat it falls back to a place noted earlier; from there, or with no way there, it charges. Each step of a
// charge widens the hit window, which keeps both the charge and the fire going until the helm is lost.
class ChargeOrRetreat final : public ManoeuvreBehaviour {
public:
    explicit ChargeOrRetreat(AIPersonality& pilot)
        : ManoeuvreBehaviour(pilot,
                             {&pilot.opponentEvaluator, &pilot.selfPositionEvaluator, &pilot.selfStateEvaluator}),
          savedHitWindow_(params_.hitWindow) {}

private:
    void Move() override {
        if (!pilot_.traits.combat.aimsOnlyInRetreat) AimAtOpponent();

        const std::optional<Vec3>& refuge = pilot_.selfPositionEvaluator.NotedPosition();
        const bool charging = params_.hitWindow != savedHitWindow_;
        if (charging || !refuge || ship_.DistanceTo(*refuge) < kArrivedSq || ship_.HasNoWayToGo()) {
            ++params_.hitWindow;
            ship_.DriveAtOpponent();
        } else if (self_.threat > 0 && !StandsGround()) {
            AimAtOpponent();
            ship_.GoTo(*refuge);
        }
    }

    void Yield() override { params_.hitWindow = savedHitWindow_; }

    bool StandsGround() const {
        if (!pilot_.traits.combat.standsGroundWhenHitting || !opponent_.shieldDropped) return false;
        return !self_.shieldDropped || IsShieldBelow(opponent_.shield, ToInt(ship_.Shield()));
    }

    std::uint8_t savedHitWindow_;
};

}  // namespace

std::unique_ptr<AITask> MakeHunt(AIPersonality& pilot) { return std::make_unique<Hunt>(pilot); }

std::unique_ptr<AITask> MakeApproach(AIPersonality& pilot) { return std::make_unique<Approach>(pilot); }

std::unique_ptr<AITask> MakeHoldAndAim(AIPersonality& pilot) { return std::make_unique<HoldAndAim>(pilot); }

std::unique_ptr<AITask> MakeFlank(AIPersonality& pilot, Side side) { return std::make_unique<Flank>(pilot, side); }

std::unique_ptr<AITask> MakeTail(AIPersonality& pilot) { return std::make_unique<Tail>(pilot); }

std::unique_ptr<AITask> MakeChargeOrRetreat(AIPersonality& pilot) { return std::make_unique<ChargeOrRetreat>(pilot); }
