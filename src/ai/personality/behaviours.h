// The behaviours of which a personality is made, and the goals that rank those of the fight.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "ai/tasks/task.h"
#include "match/match_state.h"

class AIPersonality;
class OAIShip;
class OpponentSensor;
class SelfStateSensor;
enum class Side;
struct AIStageParams;

// For a task that comes back however often it ends.
inline constexpr std::uint32_t kEndlessRestarts = 999'999'999;

// The priority of what cannot wait.
inline constexpr double kPressing = 1;

// The distance from the opponent that will do where there is no room at the pilot's own fighting distance.
inline constexpr float kFallbackFightDistance = 1000;

// 0 on the easy level, 1 on the normal and 2 on the hard.
inline int DifficultyRank() { return static_cast<int>(Difficulty); }

// A task that acts on a personality's ship.
class AIBehaviour : public AITask {
protected:
    AIBehaviour(AIPersonality& pilot, std::initializer_list<AIEvaluator*> conditions);

    // Of the behaviours that call this in their constructors, one at a time is granted.
    void ClaimHelm();

    void AimAtOpponent();

    AIPersonality& pilot_;
    OAIShip& ship_;
    AIStageParams& params_;
    OpponentSensor& opponent_;
    const SelfStateSensor& self_;
};

// ---- Supplies. Each is the more urgent the less the ship has, and withdraws while there is nothing to fetch.

std::unique_ptr<AITask> MakeFetchFuel(AIPersonality& pilot);
std::unique_ptr<AITask> MakeFetchShield(AIPersonality& pilot);
std::unique_ptr<AITask> MakeFetchPrimaryAmmo(AIPersonality& pilot);
std::unique_ptr<AITask> MakeFetchSecondaryAmmo(AIPersonality& pilot);
std::unique_ptr<AITask> MakeFetchSuperShield(AIPersonality& pilot);
std::unique_ptr<AITask> MakeFetchTripleDamage(AIPersonality& pilot);
std::unique_ptr<AITask> MakeFetchUpgrade(AIPersonality& pilot);

// ---- Combat. None of these needs the helm, so the ship fights on while it fetches supplies.

std::unique_ptr<AITask> MakeEngage(AIPersonality& pilot);     // holds the attack goals
std::unique_ptr<AITask> MakeManoeuvre(AIPersonality& pilot);  // holds the manoeuvre goals
std::unique_ptr<AITask> MakeFirePrimary(AIPersonality& pilot);
std::unique_ptr<AITask> MakeFireSuperWeapon(AIPersonality& pilot);

// ---- Manoeuvres. The goals above them decide which gets the helm.

std::unique_ptr<AITask> MakeHunt(AIPersonality& pilot);
std::unique_ptr<AITask> MakeApproach(AIPersonality& pilot);
std::unique_ptr<AITask> MakeHoldAndAim(AIPersonality& pilot);
std::unique_ptr<AITask> MakeFlank(AIPersonality& pilot, Side side);  // right or left
std::unique_ptr<AITask> MakeTail(AIPersonality& pilot);
std::unique_ptr<AITask> MakeChargeOrRetreat(AIPersonality& pilot);

// ---- Goals

AITaskList MakeAttackGoals(AIPersonality& pilot);
AITaskList MakeManoeuvreGoals(AIPersonality& pilot);
