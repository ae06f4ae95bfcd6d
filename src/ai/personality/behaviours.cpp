#include "ai/personality/behaviours.h"

#include "ai/personality/personality.h"
#include "ai/ship/ai_ship.h"

AIBehaviour::AIBehaviour(AIPersonality& pilot, std::initializer_list<AIEvaluator*> conditions)
    : pilot_(pilot), ship_(pilot.ship), params_(pilot.params), opponent_(pilot.opponent), self_(pilot.self) {
    for (AIEvaluator* condition : conditions) AddCondition(*condition);
}

void AIBehaviour::ClaimHelm() { AddClaim(pilot_.Helm(), AIResource::kCapacity); }

void AIBehaviour::AimAtOpponent() { ship_.AimAt(opponent_.position); }
