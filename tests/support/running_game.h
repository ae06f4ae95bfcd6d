#pragma once

#include <cstdlib>
#include <optional>

#include "core/console/command.h"
#include "game/session/game_session.h"
#include "game/session/process_manager.h"
#include "game/startup.h"
#include "host/clock/clock.h"
#include "host/display/window.h"
#include "host/system/system.h"
#include "match/match_state.h"
#include "match/view_state.h"
#include "platform/shell.h"
#include "support/console_capture.h"
#include "support/drive.h"
#include "support/fresh_choices.h"
#include "vehicles/ship/ship.h"

// The whole game with its generated data, freshly installed and started in this process on the simulated clock. The
// player's choices are those that a program starts with, whatever the games before chose.
class RunningGame {
public:
    RunningGame() {
        TakeFreshChoices();
        host::MainWindow().Input().Clear();  // no key is still held down from the game before
        setenv("SKORV_DIR", installation.files.Path().c_str(), 1);
        host::SetProgramName("skorv");
        shell_.emplace(GameHooks{GameStartup, GameShutdown}, String{});
    }

    // False once the game has quit.
    bool Turn() {
        const bool skipsPicture = GameViewMode == ViewMode::kGame && ++turns_ % drawEvery != 0;
        if (skipsPicture) GameViewMode = kUndrawn;
        const bool running = shell_->Turn();
        if (skipsPicture && GameViewMode == kUndrawn) GameViewMode = ViewMode::kGame;
        host::WaitForNextTurn();
        return running;
    }

    void Play(double seconds) {
        PlayUntil(seconds, [] { return false; });
    }

    // The seconds that it took, or none when the limit came first.
    std::optional<double> PlayUntil(double limit, auto reached) {
        for (int turn = 1; turn <= limit * host::kTurnsPerSecond; ++turn) {
            Turn();
            if (reached()) return static_cast<double>(turn) / host::kTurnsPerSecond;
        }
        return std::nullopt;
    }

    // Waits for the count-down of a round to end.
    bool PlayToRoundStart() {
        return PlayUntil(30, [] { return GameWorld && SessionPhase == Phase::kIntro; }) &&
               PlayUntil(10, [] { return SessionPhase == Phase::kPlay; });
    }

    static void Hold(host::Key key, bool down) { host::MainWindow().Input().SetKey(key, down); }
    void Tap(host::Key key) {
        for (const bool down : {true, false}) {
            Hold(key, down);
            Play(0.1);
        }
    }

    static const host::Picture& Picture() { return host::MainWindow().Shown(); }

    // Long runs save most of their time by drawing only some of a game's frames.
    int drawEvery = 1;

    ConsoleCapture console;
    Installation installation;

private:
    static constexpr ViewMode kUndrawn = ViewMode::kServerBanner;

    std::optional<PShell> shell_;
    int turns_ = 0;
};
