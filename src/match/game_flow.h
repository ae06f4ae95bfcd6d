// What a ship asks of the game around it: its camera, its screens, and the way out.
#pragma once

#include <memory>

#include "match/service.h"
#include "match/ship_camera.h"

class OShip;

// Served at the end of a tick, one at a time.
enum class GameRequest {
    kNone,
    kNextStage,   // back to the front end, then kStageIntro
    kStageIntro,  // its end asks for kStartGame
    kStartGame,   // of the current stage
    kGameWon,     // back to the front end, then kEndSequence
    kEndSequence,
    kAbortToMenu,
};

enum class RoundOutcome { kLost, kWon, kTimeUp };

struct RoundResult {
    OShip* player;
    OShip* opponent;  // null in a game without a computer opponent
    RoundOutcome outcome;
    int playerWins;  // before this round
    int opponentWins;
};

class GameFlow {
public:
    virtual ~GameFlow() = default;

    virtual void Request(GameRequest /*request*/) {}

    // Opens the results screen, which holds ResultsShowing set for as long as it lives.
    virtual void ShowResults(const RoundResult& /*result*/) {}

    // Opens the scrolling key help.
    virtual void ShowInfo() {}
    virtual void SaveProgress() {}

    // A new cameraman, attached to the game view's camera; null where there is no view.
    virtual std::unique_ptr<ShipCamera> CreateCameraman() { return nullptr; }
};

inline Service<GameFlow> Game;
