#include "ai/computer_opponent.h"

#include <memory>

#include "ai/paths/path_search.h"
#include "ai/paths/targets.h"
#include "ai/personality/personality.h"
#include "ai/ship/ai_ship.h"
#include "ai/tasks/scheduler.h"
#include "arena/fixtures/bonus.h"
#include "match/opponent.h"

namespace {

class ComputerOpponents final : public OpponentSource {
public:
    ComputerOpponents() { Opponents.Install(this); }
    ~ComputerOpponents() override { Opponents.Remove(this); }

    OShip* CreateShip(int character) override {
        auto* ship = new OAIShip;
        ship->BuildForCharacter(character, IsBossCharacter(character));
        ship->LoadTuning();
        return ship;
    }

    void ClearTargets() override { ClearTargetGroups(); }

    void AddTarget(AITargetKind kind, PWorldObject& object) override {
        if (kind == AITargetKind::kGeyser) {
            AIGeyserGroup.Add(std::make_unique<AIObjectTarget>(object));
        } else if (auto* bonus = dynamic_cast<OBonus*>(&object)) {
            AITargetGroup& group = kind == AITargetKind::kFuelBonus ? AIFuelBonusGroup : AIShieldBonusGroup;
            group.Add(std::make_unique<AIBonusTarget>(*bonus));
        }
    }
};

ComputerOpponents TheComputerOpponents;
std::unique_ptr<AIPersonality> OpponentPersonality;
WeakObject<OAIShip> PilotedShip;

}  // namespace

void SetPathGraph(const PWeb* graph) { WorldPathSearch.Init(graph); }

void CreateOpponentPersonality(int level) {
    DeleteOpponentPersonality();
    PilotedShip = dynamic_cast<OAIShip*>(CurrentAIShip);
    if (!PilotedShip || !IsStage(level - 1)) return;
    OpponentPersonality = std::make_unique<AIPersonality>(*PilotedShip, StageParams(level - 1));
    TheAIScheduler.AddEntity(*OpponentPersonality);
}

void DeleteOpponentPersonality() {
    if (OpponentPersonality) TheAIScheduler.RemoveEntity(*OpponentPersonality);
    OpponentPersonality.reset();
}

// The console can delete either ship in the middle of a game.
void RunAIScheduler() {
    if (!PilotedShip) DeleteOpponentPersonality();
    if (LocalShip()) TheAIScheduler.Run();
}

void ClearAINodeLists() {
    CurrentAIShip = nullptr;
    ClearTargetGroups();
}
