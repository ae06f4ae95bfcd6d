// The console commands that start and stop games.

#include "core/console/command.h"
#include "core/console/console.h"
#include "game/frontend/front_end.h"
#include "game/session/game_session.h"
#include "game/session/process_manager.h"
#include "match/match_state.h"
#include "platform/shell.h"

namespace {

void StartGame(const String& worldName, SessionMode mode) {
    if (GameManager->StartGame(worldName, mode)) return;
    ConsoleOut << "Cant start game.\n";
    GameManager->Request(GameRequest::kAbortToMenu);
    if (Shell) Shell->ReportFailedCommand();
}

void PlayAlone(const StringArray& arguments) {
    auto* frontEnd = CurrentSequence<FrontEnd>();
    if (!frontEnd) return;
    if (arguments.IsEmpty()) {
        TheConsole->Show(false);
        frontEnd->ShowMenu();
    } else {
        StartGame(arguments[0], SessionMode::kSingle);
    }
}

template <SessionMode kMode>
void Host(const StringArray& arguments) {
    if (!CurrentSequence<FrontEnd>()) return;
    if (arguments.IsEmpty()) {
        ConsoleOut << "World name not specified.\n";
    } else {
        StartGame(arguments[0], kMode);
    }
}

void Join(const StringArray&) {
    if (CurrentSequence<FrontEnd>()) StartGame({}, SessionMode::kJoin);
}

void TestEndSequence(const StringArray&) {
    if (auto* frontEnd = CurrentSequence<FrontEnd>()) frontEnd->StartEndSequence();
}

void Abort(const StringArray&) {
    if (CurrentSequence<GameSession>() && !GameManager->StartFrontEnd()) ConsoleOut << "Cant abort game.\n";
}

void SelectLevel(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << "Level not specified.\n";
    } else if (const int level = arguments[0].ToInt(); level >= 1 && level <= kStageCount) {
        OpponentLevel = level;
    } else {
        ConsoleOut << "Level should be between 1 and 20.\n";
    }
}

const PCommand kGame{"game", "(world_name) Begin the game", PlayAlone};
const PCommand kGameServer{"game_s", "(world_name) Begin the game as server", Host<SessionMode::kServer>};
const PCommand kGameDedicated{"game_ds", "(world_name) Begin the game as dedicatted server",
                              Host<SessionMode::kDedicatedServer>};
const PCommand kGameClient{"game_c", "Begin the game connected to server", Join};
const PCommand kEndTest{"end_test", "test the end sequence", TestEndSequence};
const PCommand kAbort{"abort", "Abort game", Abort};
const PCommand kLevel{"level", "(level) Select a level", SelectLevel};

}  // namespace
