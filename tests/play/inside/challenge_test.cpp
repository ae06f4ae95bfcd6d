// The tuning, as a beginner meets it.

#include <gtest/gtest.h>

#include "arena/fixtures/arena_setup.h"
#include "support/keyboard_player.h"

namespace {

class Challenge : public testing::Test, public RunningGame {
protected:
    Challenge() { drawEvery = 1000; }

    // The rounds won out of four, one with each type of vehicle.
    int RoundsWon(int stage, DifficultyLevel difficulty) {
        CurrentStage = stage - 1;
        AICharacter = stage;
        Difficulty = difficulty;
        int won = 0;
        for (const char* character : {"1", "2", "3", "8"}) {
            PilotNumberText = character;
            ExecuteCommandLine("abort");
            ExecuteCommandLine(Format("game LEVEL%d", stage));
            KeyboardPlayer player;
            PlayUntil(300, [&] {
                player.Act();
                return !LocalShip()->IsAlive() || !CurrentAIShip->IsAlive();
            });
            if (LocalShip()->IsAlive()) ++won;
        }
        return won;
    }
};

TEST_F(Challenge, SteeringAndShootingWinTheFirstStageButNotTheLastOnes) {
    EXPECT_GE(RoundsWon(1, DifficultyLevel::kEasy), 3);
    EXPECT_LE(RoundsWon(19, DifficultyLevel::kHard), 1);
}

}  // namespace
