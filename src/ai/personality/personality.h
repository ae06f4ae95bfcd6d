#pragma once

#include "ai/personality/sensors.h"
#include "ai/personality/stage_params.h"
#include "ai/personality/traits.h"
#include "ai/tasks/pilot.h"
#include "vehicles/tuning/tuning.h"

class OAIShip;

// The opponent of a stage: a tree of tasks, and all that those tasks know and share. It lasts for all the rounds of
// the stage, and so does what it has learnt. Its steps need its ship and the player's.
//
//   fetch fuel, shield, ammunition or a bonus (seven behaviours)
//   engage ─┬─ primary attack ─┬─ fire
//           │                  └─ manoeuvre ── hunt, approach, hold, three flanks, charge (a goal and a behaviour each)
//           └─ secondary attack ── super weapon, charge
class AIPersonality final : public AIPilot {
public:
    // For the current stage's pilot, at the current difficulty.
    AIPersonality(OAIShip& vehicle, const AIStageParams& stage);

    OAIShip& ship;
    const PersonalityTraits& traits;
    AIStageParams params;              // changes during play
    const double savedEngagePriority;  // the stage's own, below which the eagerness never falls
    const StoreAmounts maximum;
    const StoreAmounts initial;
    int shotCounter = 0;  // steps spent waiting to fire, for both weapons

    OpponentSensor opponent{*this};
    SelfStateSensor self{*this};
    SelfPositionSensor selfPosition{*this};
    PathSensor protection{*this};

    OpponentEvaluator opponentEvaluator{opponent};
    AIEvaluator selfStateEvaluator{self};
    SelfPositionEvaluator selfPositionEvaluator;
    AIEvaluator pathEvaluator{protection};

private:
    void CreateBehaviours();
};
