// These tests are linked with each of the two programs.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <iostream>

#include "game/frontend/demos.h"
#include "game/frontend/front_end.h"
#include "match/menu_state.h"
#include "match/opponent.h"
#include "support/running_game.h"
#include "world/world.h"

namespace {

using host::Key;

TEST(Playthrough, FromTheTitleThroughEveryStageToTheEnd) {
    RunningGame game;
    game.drawEvery = 40;
    EXPECT_EQ(game.console.Err(), "Cannot open file sk.rep.\n");
    game.console.Clear();

    game.Tap(Key::kEscape);
    for (int page = 0; page < 2; ++page) game.Tap(Key::kReturn);
    // Only the last pilot meets all twenty opponents; every other one passes over the stage that is his own.
    CurrentPilot = kPilotCount - 1;
    ExecuteCommandLine("stage 0");

    for (int stage = 1; stage <= kStageCount; ++stage) {
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(game.PlayToRoundStart()) << "stage " << stage;
            ASSERT_EQ(GameWorld->Name(), Format("LEVEL%d", stage));
            RunningGame::Hold(Key::kLeftCtrl, true);
            game.Play(0.5);
            RunningGame::Hold(Key::kLeftCtrl, false);
            CurrentAIShip->Damage(1e6f, LocalPlayerSlot);
        }
    }

    ASSERT_TRUE(game.PlayUntil(30, [] { return EndSequenceCount == 1; }));
    EXPECT_TRUE(game.PlayUntil(300, [] { return MenuPage == MenuPageId::kMain; }));
    EXPECT_EQ(game.console.Err(), "");
}

// What the last command has set going is given time to happen first.
void ReturnToMenu(RunningGame& game) {
    game.Play(0.1);
    StopDemo();
    for (const char* line : {"abort", "game"}) ExecuteCommandLine(line);
}

// Whatever a command does, the game must go on.
void RunEveryCommand() {
    constexpr std::string_view kLeftOut[] = {
        "quit",   "quit_all", "cd",                   // these end the program or move it away from its data
        "game_s", "game_ds",  "game_c", "net_lists",  // each searches for three real seconds
    };
    constexpr const char* kArguments[] = {"", "x", "-1 -1 -1", "99999999999 1e40 nan 0 0 0", "0", "1 1", "2 1 1"};

    RunningGame game;
    game.drawEvery = 2;
    for (const bool inGame : {false, true}) {
        for (const PCommand* command : CommandList()) {
            if (std::ranges::count(kLeftOut, command->Name().View()) > 0) continue;
            SCOPED_TRACE(command->Name().View());
            if (!inGame || !GameWorld) ReturnToMenu(game);
            if (inGame && !GameWorld) {
                ExecuteCommandLine("game LEVEL1");
                ASSERT_TRUE(game.PlayToRoundStart());
            }
            for (const char* arguments : kArguments) {
                ExecuteCommandLine(command->Name() + " " + arguments);
                ASSERT_TRUE(game.Turn()) << arguments;
            }
        }
    }
}

// The commands leave settings of every kind behind them, so they run in a process of their own, and the tests after
// them start from the settings of a fresh program. That process reports its failures on its error stream, which the
// test shows, and gives their verdict as its exit code.
int RunEveryCommandAndReport() {
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter{&failures};
        RunEveryCommand();
    }
    for (int index = 0; index < failures.size(); ++index) std::cerr << failures.GetTestPartResult(index) << "\n";
    return failures.size() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

TEST(Commands, TakeAnyArgumentsInTheFrontEndAndInAGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(RunEveryCommandAndReport()), testing::ExitedWithCode(0), "");
}

}  // namespace
