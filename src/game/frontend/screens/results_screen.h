#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/frontend/screens/screen_task.h"
#include "imaging/overlay/text_sprite.h"
#include "match/game_flow.h"
#include "world/objects/world_object.h"

// Ends a round of single play: counts it, shows over the game picture who won, and goes on to another round, the next
// stage, the end of the game or the menu's page for a lost match. ResultsShowing is set while it lives.
class ResultsScreen final : public ScreenTask {
public:
    explicit ResultsScreen(const RoundResult& result);
    ~ResultsScreen() override;

private:
    struct Side {
        WeakObject<OShip> ship;
        int wins;  // this round included
        std::unique_ptr<POverlaySprite> portrait{};

        bool HasWonMatch() const;
    };

    void Step() override;
    void ShowResults();
    void ShowWins(int wins, const Vec3& place);
    void Blink();
    void End();
    void StartNextRound();

    bool playerWon_;
    Side player_;
    Side opponent_;
    std::int32_t phaseStart_;
    bool timeOutShowing_;  // the round ran out of time, and the results have not yet taken the picture's place
    bool resultsShown_ = false;
    unsigned blinkCounter_ = 0;
    std::unique_ptr<POverlaySprite> centrePicture_;
    std::vector<std::unique_ptr<PTextSprite>> texts_;
};
