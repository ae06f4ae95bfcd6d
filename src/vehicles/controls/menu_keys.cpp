#include "vehicles/controls/menu_keys.h"

#include "match/game_flow.h"
#include "match/hud.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "match/sound_bank.h"
#include "platform/cd_audio.h"
#include "vehicles/controls/ship_controls.h"
#include "vehicles/players/player_hud.h"

namespace {

void StopDemo() {
    StopDemoRequest = true;
    MenuPage = MenuPageId::kNone;
    Game->Request(GameRequest::kAbortToMenu);
}

void SetMenuOpen(bool open) {
    PlaySound(SoundId::kMenuSelect);
    MenuPage = open ? MenuPageId::kInGame : MenuPageId::kNone;
    HudMessages->SetSuspended(open);

    // The menu must not take the key that opened it for the one that closes it.
    if (open) MenuLastAction = MenuAction::kBack;
}

}  // namespace

void ShowKeyHelp() {
    MenuPage = MenuPageId::kNone;
    HudMessages->Clear();
    HideMotionMarkers();
    Game->ShowInfo();
    PauseGameClock(true);
    HudPanel->Hide();
}

void ToggleMusic() {
    MusicOn = !MusicOn;
    CdAudio.SetVolume(MusicOn ? kMusicVolume : 0);
    MenuPageBuilt = MenuPageId::kNone;
}

void ReturnToMenu() {
    PauseGameClock(false);
    MenuPage = MenuPageId::kNone;
    Game->Request(GameRequest::kAbortToMenu);
}

void MenuKeys::Update(ShipControls& controls, bool shipAlive) {
    const bool back = controls.Back() != 0;
    const bool help = controls.Function1() != 0;
    const bool save = controls.Function2() != 0;
    const bool music = controls.Function3() != 0;
    const bool quit = controls.Quit() != 0;
    const bool fighting = shipAlive && SessionPhase == Phase::kPlay && !ResultsShowing;
    const auto act = [this](auto action) {
        armed_ = false;
        action();
    };

    if (!back && !IsMenuOpen()) MenuLastAction = MenuAction::kNone;
    if (armed_ && back) {
        armed_ = false;
        if (DemoPlaying) {
            StopDemo();
        } else if (MenuPage == MenuPageId::kInGame || (!IsMenuOpen() && fighting)) {
            SetMenuOpen(!IsMenuOpen());
        }
    } else if (armed_) {
        if (help && fighting && !Paused && !DemoPlaying) act(ShowKeyHelp);
        if (music) act(ToggleMusic);
        if (save && !DemoPlaying && !IsNetworkGame()) act([] { Game->SaveProgress(); });
        if (quit && !ResultsShowing) act(ReturnToMenu);
    }
    if (!back && !help && !save && !music && !quit) armed_ = true;
}
