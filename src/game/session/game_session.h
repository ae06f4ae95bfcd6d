#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/ref.h"
#include "game/session/game_sequence.h"
#include "game/session/round_intro.h"
#include "game/session/session_mode.h"
#include "match/view_state.h"

class HumanControls;
class LoadingBar;
class Menu;
class MessageConsole;
class PWorld;

// Chooses the computer opponent's personality, from 1 to 20. Every single-play start sets it from the stage.
inline int OpponentLevel = 1;

// Null outside a session, and on a client until the server has named its world.
inline PWorld* GameWorld = nullptr;

// One game in one world: a stage of single play, or this computer's part in a network game. Its destruction is the
// level exit, which also clears up after a start that failed half-way.
class GameSession final : public GameSequence {
public:
    GameSession();
    ~GameSession() override;

    // Loads and places everything. A client only joins: its world comes with EnterServerWorld.
    bool Start(const String& worldName, SessionMode mode);
    bool EnterServerWorld(const String& worldName, int serverPlayerId);

    // Plays the fly-by and the count-down, and winds the round's clock up. The ships must have been placed.
    void BeginRound();

    void Tick() override;

private:
    bool StartSinglePlay(const String& worldName);
    bool StartServer(const String& worldName, SessionMode mode);
    bool StartClient();
    bool LoadWorld(const String& worldName);
    bool EnterWorld(const String& worldName);
    void Populate();
    void OpenToPlayer(ViewMode viewMode);
    void FinishLoading();
    void RemoveLoadingBar();
    void LeaveWorld();

    void WatchServer();
    void PlayIntro();
    void ShowPicture();
    void HookDemo();
    void ReadPauseControl();
    void UpdateWorld();
    void CountRoundTime();
    void CycleDemos();

    std::uint32_t enteringStart_;  // microseconds
    std::uint32_t waitingSince_ = 0;
    bool hadShips_ = false;
    bool pictureShown_ = false;
    bool pauseLatch_ = false;  // the pause control has been seen released
    bool demoHooked_ = false;
    std::int32_t demoEndTick_ = 0;

    std::unique_ptr<LoadingBar> loadingBar_;
    std::optional<SequenceScene> scene_;
    Ref<PWorld> world_;
    RoundIntro intro_;
    std::unique_ptr<HumanControls> clientControls_;
    std::unique_ptr<Menu> menu_;
    std::unique_ptr<MessageConsole> messages_;
};
