#include "ai/personality/personality.h"

#include <array>

#include "ai/personality/behaviours.h"

namespace {

// The pilots of one temperament share a timer, from game to game.
std::array<std::int32_t, kPersonalityCount> ThreatTimers{};

}  // namespace

AIPersonality::AIPersonality(OAIShip& vehicle, const AIStageParams& stage)
    : ship(vehicle),
      traits(*stage.personality),
      params(stage.For(Difficulty)),
      savedEngagePriority(stage.engagePriority),
      maximum(PilotRatings[StageIndex()].maximum),
      initial(PilotRatings[StageIndex()].initial),
      selfPositionEvaluator(selfPosition, ThreatTimers[traits.index]) {
    AddSensor(opponent);
    AddSensor(self);
    AddSensor(selfPosition);
    AddSensor(protection);
    CreateBehaviours();
}

void AIPersonality::CreateBehaviours() {
    for (const auto make : {MakeFetchPrimaryAmmo, MakeFetchShield, MakeFetchSuperShield, MakeEngage, MakeFetchFuel,
                            MakeFetchSecondaryAmmo, MakeFetchTripleDamage, MakeFetchUpgrade}) {
        AddRoot(make(*this));
    }
}
