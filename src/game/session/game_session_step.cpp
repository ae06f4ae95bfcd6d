// Everything that happens in a frame of a game, in its order.

#include "ai/computer_opponent.h"
#include "arena/effects/particles/particle.h"
#include "arena/effects/particles/wind.h"
#include "arena/fixtures/arena_setup.h"
#include "core/clock.h"
#include "core/maths/random.h"
#include "core/resources/replication.h"
#include "game/frontend/demos.h"
#include "game/net/network_session.h"
#include "game/session/game_session.h"
#include "game/session/stages.h"
#include "game/view/cameraman.h"
#include "game/view/game_view.h"
#include "game/view/status_panel.h"
#include "match/game_flow.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "match/opponent.h"
#include "platform/input/input.h"
#include "scene/render_object.h"
#include "sound/sound_device.h"
#include "vehicles/controls/ship_controls.h"
#include "vehicles/players/roster.h"
#include "vehicles/ship/switches.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kLongestWaitForServer = 30'000'000;  // microseconds

// The camera's placement is rebuilt from its angles only here, where the cameramen have just set them.
void MoveCamera(PCamera& camera) {
    camera.rotationMode = RotationMode::kAngles;
    CameramanList.TickAll();
    camera.Update(nullptr);
    camera.rotationMode = RotationMode::kFollowParent;
}

void ServeClients() {
    BuildReplicationUpdate();
    ResendPlayerStates();
    ResetReplication();
}

void ShowServerBanner() {
    constexpr int kColumn = 2;
    constexpr int kRow = 8;
    PDisplay& display = MainView->Display();
    display.SetTextCursor(kColumn, kRow);
    display.Print("Morvane dedicated server running.");
    display.Flip();
}

}  // namespace

void GameSession::Tick() {
    if (IsClient()) WatchServer();
    if (SessionPhase == Phase::kAwaitingWorld) return;

    PlayIntro();
    if (DemoPlaying && !demoHooked_) HookDemo();

    UpdateFrameClock();
    PollInput();
    ControlsList.TickAll();
    ReadPauseControl();
    if (!Paused) UpdateWorld();

    MainView->SetupProjection();
    if (CurrentSoundDevice) CurrentSoundDevice->Update();
    if (IsServer()) ServeClients();
    MainView->Render();

    if (!IsNetworkGame() && !Paused && !IsMenuOpen()) {
        if (AIPlayer) RunAIScheduler();
        CountRoundTime();
    }
    FlushDeferredDeletions();
    if (DemoPlaying) CycleDemos();
}

// A client waits first for its world and then for its ship. Once it has had ships, being left with none means that
// the server has gone.
void GameSession::WatchServer() {
    if (PlayerCount > 0) {
        hadShips_ = true;
    } else if (hadShips_) {
        MainView->ClearAllPages();
        Game->Request(GameRequest::kAbortToMenu);
        return;
    }
    if (LocalShip()) {
        waitingSince_ = GetMicroseconds();
    } else if (GetMicroseconds() - waitingSince_ > kLongestWaitForServer) {
        NetSession->OnSessionLost();
    }
}

void GameSession::PlayIntro() {
    if (SessionPhase != Phase::kIntro) {
        ShowPicture();
        return;
    }
    intro_.Advance();
    if (SessionPhase != Phase::kIntro) return;
    intro_.Show();
    if (intro_.HasCountDownBegun()) ShowPicture();
}

void GameSession::ShowPicture() {
    if (std::exchange(pictureShown_, true)) return;
    MainView->Unfreeze();
    if (GameViewMode == ViewMode::kServerBanner) ShowServerBanner();
}

void GameSession::HookDemo() {
    demoHooked_ = true;
    CounterSwitch = true;
    OShip* opponent = ShipInSlot(0);
    OShip* player = ShipInSlot(1);
    if (!CurrentRecord || !opponent || !player) return;

    CurrentRecord->Hook(player, opponent);
    CurrentRecord->StartPlayback();
    opponent->ForceAutoControl(true);
    player->ForceAutoControl(true);
    if (Cameraman* cameraman = LocalCameraman()) cameraman->Spectate(opponent, player);
}

void GameSession::ReadPauseControl() {
    const OShip* ship = LocalShip();
    if (ResultsShowing || !ship || !ship->Controls()) return;
    const bool pressed = ship->Controls()->Pause() != 0;
    if (pressed && pauseLatch_) PauseGameClock(!Paused);
    pauseLatch_ = !pressed;
}

void GameSession::UpdateWorld() {
    MoveCamera(MainView->Camera());
    RandomTable.Draw();  // stirs the sequence, so that no two rounds go alike
    world_->Update();
    WindList.TickAll();
    ParticleList.TickAll();
}

// The clock stops once the opponent is dying, so that a win cannot be overtaken by a time-out.
void GameSession::CountRoundTime() {
    if (CurrentAIShip && !CurrentAIShip->IsAlive()) return;
    RoundTimeLeft = std::max(RoundTimeLeft - FrameStep * kClockMillisecondsPerFrame, 0.0);
    OShip* ship = LocalShip();
    if (RoundTimeLeft == 0 && ship && ship->IsAlive()) ship->Explode();
    MainView->Panel().SetTime(RoundSecondsLeft());
}

void GameSession::CycleDemos() {
    if (StopDemoRequest) {
        StopDemo();
    } else if (TicksSince(demoEndTick_) >= 0) {
        Game->Request(PlayNextDemo() ? GameRequest::kNextStage : GameRequest::kAbortToMenu);
    }
}
