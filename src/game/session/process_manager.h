#pragma once

#include <memory>

#include "core/containers/list.h"
#include "core/text/string.h"
#include "game/session/game_sequence.h"
#include "game/session/session_mode.h"
#include "match/game_flow.h"

// The main loop's one task. It ticks the current sequence and the processes, and then serves the pending request, so
// that whoever asks for another sequence is never deleted under its own feet.
class GameProcessManager final : public PTask, public GameFlow {
public:
    GameProcessManager();
    ~GameProcessManager() override;

    void Tick() override;

    // A request made while another is pending is reported and dropped.
    void Request(GameRequest request) override;
    bool IsPending(GameRequest request) const { return pendingRequest_ == request; }

    // The three below end the current sequence at once, and delete every screen with it.

    // False while a game is running, or when the new one does not start; there is then no sequence.
    bool StartGame(const String& worldName, SessionMode mode);
    // False, with nothing changed, when the current sequence came from an earlier call.
    bool StartFrontEnd();
    // The front end of the start-up, which the first StartFrontEnd replaces.
    void OpenFirstFrontEnd();

    GameSequence* Sequence() const { return sequence_.get(); }

    void ShowResults(const RoundResult& result) override;
    void ShowInfo() override;
    void SaveProgress() override;
    std::unique_ptr<ShipCamera> CreateCameraman() override;

private:
    enum class ManagerMode { kNone, kGame, kFrontEnd };

    void Serve(GameRequest request);
    void LeaveGame();
    void StartCurrentStage();
    void EndCurrentSequence();

    std::unique_ptr<GameSequence> sequence_;
    ManagerMode mode_ = ManagerMode::kNone;
    GameRequest pendingRequest_ = GameRequest::kNone;
};

inline GameProcessManager* GameManager = nullptr;

// The current sequence if it is a `Kind` (FrontEnd or GameSession), or else null.
template <class Kind>
Kind* CurrentSequence() {
    return GameManager ? dynamic_cast<Kind*>(GameManager->Sequence()) : nullptr;
}
