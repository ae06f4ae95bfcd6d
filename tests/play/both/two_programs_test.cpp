// These tests are linked with each of the two programs.

#include <gmock/gmock.h>

#include "game/frontend/front_end.h"
#include "host/scripted/devices.h"
#include "match/build_values.h"
#include "support/running_game.h"

namespace {

TEST(TwoPrograms, OnlyTheSecondShowsAWaitBoxAndCanUnlockTheBosses) {
    const bool second = ThisBuild.liftsTeleportEntries;
    host::scripted::WaitBoxesShown.clear();  // by the games before
    const RunningGame game;
    EXPECT_EQ(host::scripted::WaitBoxesShown,
              std::vector<std::string>(second, "  Please wait while initializing ...   "));
    EXPECT_FALSE(host::scripted::OpenWaitBox);

    EndSequenceCount = 2;
    ExecuteCommandLine("turn 5");
    EXPECT_EQ(EndSequenceCount, second ? 1 : 2);
    ExecuteCommandLine("unturn");
    EXPECT_EQ(EndSequenceCount, second ? 0 : 2);
}

}  // namespace
