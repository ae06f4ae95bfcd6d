#include "game/session/process_manager.h"

#include "arena/fixtures/arena_setup.h"
#include "core/console/streams.h"
#include "game/frontend/front_end.h"
#include "game/frontend/repository.h"
#include "game/frontend/screens/results_screen.h"
#include "game/frontend/screens/screen_task.h"
#include "game/frontend/screens/scrollers.h"
#include "game/frontend/screens/stage_intro.h"
#include "game/session/game_session.h"
#include "game/session/stage_data.h"
#include "game/view/cameraman.h"
#include "game/view/game_view.h"
#include "match/match_state.h"
#include "vehicles/controls/ship_controls.h"

GameProcessManager::GameProcessManager() {
    GameManager = this;
    Game.Install(this);
}

GameProcessManager::~GameProcessManager() {
    EndCurrentSequence();
    DropKeptStageData();
    ControlsList.DeleteAll();
    CameramanList.DeleteAll();
    ProcessList.DeleteAll();
    Game.Remove(this);
    GameManager = nullptr;
}

void GameProcessManager::Tick() {
    if (sequence_) sequence_->Tick();
    ProcessList.TickAll();
    Serve(std::exchange(pendingRequest_, GameRequest::kNone));
}

void GameProcessManager::Request(GameRequest request) {
    if (pendingRequest_ == GameRequest::kNone) {
        pendingRequest_ = request;
    } else {
        ConsoleErr << "Can't interrupt a sequence.\n";
    }
}

void GameProcessManager::Serve(GameRequest request) {
    switch (request) {
        case GameRequest::kNone: break;
        case GameRequest::kNextStage:
            pendingRequest_ = GameRequest::kStageIntro;
            LeaveGame();
            break;
        case GameRequest::kStageIntro: StartStageIntro(); break;
        case GameRequest::kStartGame: StartCurrentStage(); break;
        case GameRequest::kGameWon:
            pendingRequest_ = GameRequest::kEndSequence;
            LeaveGame();
            break;
        case GameRequest::kEndSequence:
            if (auto* frontEnd = CurrentSequence<FrontEnd>()) frontEnd->StartEndSequence();
            break;
        case GameRequest::kAbortToMenu:
            LeaveGame();
            CurrentSequence<FrontEnd>()->ShowMenu();
            break;
    }
}

void GameProcessManager::LeaveGame() {
    MainView->Freeze();
    if (!StartFrontEnd()) ConsoleErr << "Can't leave game.\n";
}

void GameProcessManager::StartCurrentStage() {
    PilotNumberText = String::FromLong(CurrentPilot + 1);
    AICharacter = (DemoPlaying ? OpponentPilot : CurrentStage) + 1;
    if (StartGame("LEVEL" + String::FromLong(CurrentStage + 1), GameMode)) return;
    ConsoleErr << "Can't start game.\n";
    pendingRequest_ = GameRequest::kAbortToMenu;
}

bool GameProcessManager::StartGame(const String& worldName, SessionMode mode) {
    if (mode_ == ManagerMode::kGame) return false;
    EndCurrentSequence();
    sequence_ = std::make_unique<GameSession>();
    if (!CurrentSequence<GameSession>()->Start(worldName, mode)) {
        EndCurrentSequence();
        DropKeptStageData();
        return false;
    }
    mode_ = ManagerMode::kGame;
    return true;
}

bool GameProcessManager::StartFrontEnd() {
    if (mode_ == ManagerMode::kFrontEnd) return false;
    OpenFirstFrontEnd();
    mode_ = ManagerMode::kFrontEnd;
    return true;
}

void GameProcessManager::OpenFirstFrontEnd() {
    EndCurrentSequence();
    sequence_ = std::make_unique<FrontEnd>();
}

// The screens go first: they hold ships and models that the sequence owns.
void GameProcessManager::EndCurrentSequence() {
    ScreenTask::DeleteAll();
    sequence_.reset();
    mode_ = ManagerMode::kNone;
}

void GameProcessManager::ShowResults(const RoundResult& result) { new ResultsScreen{result}; }

void GameProcessManager::ShowInfo() { new InfoScroller; }

void GameProcessManager::SaveProgress() { GameRepository->Save(); }

std::unique_ptr<ShipCamera> GameProcessManager::CreateCameraman() {
    return std::make_unique<Cameraman>(MainView->Camera());
}
