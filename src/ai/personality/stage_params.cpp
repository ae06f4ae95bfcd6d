#include "ai/personality/stage_params.h"

#include <array>

#include "ai/personality/traits.h"

namespace {

using StageTable = std::array<AIStageParams, kStageCount>;

// Personality; fire interval; engage priority; fight and engage distances; hit window; and the chances to hold fire, to
// make the combination move and to keep a position.
constexpr StageTable kCommonParams{{
    {&AIPilot1, 5, 0.6, 800, 1000, 3, 0.9, 0.0, 0.5},  {&AIPilot2, 3, 0.7, 800, 1500, 3, 0.5, 0.0, 0.5},
    {&AIPilot3, 3, 0.7, 2000, 1000, 4, 0.3, 0.0, 0.9}, {&AIPilot1, 5, 0.8, 1000, 1500, 4, 0.3, 0.0, 0.3},
    {&AIPilot4, 2, 0.6, 1000, 2000, 3, 0.3, 0.1, 0.5}, {&AIPilot2, 4, 0.7, 1200, 1000, 3, 0.1, 0.1, 0.5},
    {&AIPilot3, 5, 0.6, 1000, 800, 6, 0.1, 0.1, 0.5},  {&AIPilot4, 4, 0.6, 1000, 3000, 3, 0.3, 0.1, 0.5},
    {&AIPilot2, 4, 0.6, 1000, 1500, 3, 0.3, 0.2, 0.5}, {&AIPilot1, 2, 0.6, 1000, 2000, 6, 0.1, 0.2, 0.5},
    {&AIPilot3, 4, 0.6, 1000, 800, 3, 0.1, 0.2, 0.5},  {&AIPilot4, 4, 0.7, 1000, 2000, 3, 0.3, 0.2, 0.5},
    {&AIPilot1, 5, 0.7, 800, 1000, 3, 0.1, 0.3, 0.5},  {&AIPilot3, 3, 0.7, 600, 1000, 3, 0.1, 0.3, 0.5},
    {&AIPilot2, 2, 0.7, 600, 1000, 3, 0.2, 0.3, 0.5},  {&AIPilot4, 2, 0.7, 1000, 2000, 3, 0.1, 0.3, 0.9},
    {&AIPilot1, 4, 0.7, 800, 1000, 5, 0.3, 0.4, 0.2},  {&AIPilot4, 2, 0.8, 1100, 1000, 3, 0.1, 0.4, 0.5},
    {&AIPilot2, 3, 0.8, 1500, 1000, 3, 0.4, 0.4, 0.5}, {&AIPilot3, 3, 0.8, 1000, 800, 5, 0.0, 0.4, 0.5},
}};

constexpr StageTable WithQuirks(StageTable stages) {
    AIStageParams& cautious = stages[0];
    cautious.superShieldBias = 0.2;
    cautious.shieldSupplyBias = 0.1;

    AIStageParams& grasping = stages[3];
    grasping.supplyRadiusSq = grasping.routeRadiusSq = 500000;

    AIStageParams& hotHeaded = stages[9];
    hotHeaded.engageStep = 0.0005;
    return stages;
}

constexpr StageTable kStageParams = WithQuirks(kCommonParams);

}  // namespace

const AIStageParams& StageParams(int stage) { return kStageParams[stage]; }

AIStageParams AIStageParams::For(DifficultyLevel difficulty) const {
    AIStageParams params = *this;
    if (difficulty == DifficultyLevel::kEasy) {
        params.fireInterval += 2;
        params.holdFireChance += 0.2;
        params.secondaryFireChance -= 0.2;
    } else if (difficulty == DifficultyLevel::kHard) {
        params.fireInterval -= 2;
        params.holdFireChance -= 0.2;
        params.engagePriority += 0.1;
    }
    return params;
}
