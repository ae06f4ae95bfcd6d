// Where the game stands: the player's choices and the state of the round being played.
// The front end and the session write these; ships, arena objects and pilots read them.
#pragma once

#include <cstdint>

#include "core/text/string.h"

inline constexpr int kStageCount = 20;
inline constexpr int kStagesPerLand = 5;

enum class DifficultyLevel { kEasy, kNormal, kHard };
inline constexpr int kDifficultyCount = 3;

enum class Phase : std::uint8_t {
    kPlay,
    kIntro,          // fly-by and count-down: ships hover but cannot be steered or hurt by the arena
    kAwaitingWorld,  // a client has joined and the server has not named its world yet
};

// Counted from 0. It is -1 while none is chosen, and a server's world name can make it anything.
inline int CurrentStage = 0;
inline DifficultyLevel Difficulty = DifficultyLevel::kNormal;

// The player's pilot as chosen in the front end and the opponent that the stage intro shows, both counted from 0.
inline int CurrentPilot = 0;
inline int OpponentPilot = 0;

// The character number (1 to 20, as text) for which the player's next ship is built, and the player's name.
inline String PilotNumberText{"1"};
inline String PlayerName;

inline Phase SessionPhase = Phase::kPlay;
inline double RoundTimeLeft = 60000;  // milliseconds
inline bool ResultsShowing = false;

inline bool DemoPlaying = false;
inline bool StopDemoRequest = false;

// Change it through PauseGameClock only.
inline bool Paused = false;

// TickCount runs on during a pause and is set back when it ends, so that no timer sees the paused time.
void PauseGameClock(bool pause);

constexpr bool IsStage(int stage) { return stage >= 0 && stage < kStageCount; }

// CurrentStage made safe for indexing a table of stages.
inline int StageIndex() { return IsStage(CurrentStage) ? CurrentStage : 0; }
