#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>

#include "support/drive.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr const char* kHelpLine = "quit\tQuit the game\n";

TEST(Drive, RunsEveryKindOfStep) {
    const Installation game;
    const RunResult run = game.Drive(R"(
        wait 2  # a comment
        type q57opentoad
        type help
        tap Return
        down escape
        up Escape
        console hide
        time 5
        state
        shot picture.png
    )");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(kHelpLine));
    EXPECT_THAT(run.Reports(), ElementsAre(MatchesRegex(R"(\{"median_ms":[0-9.]+,"p99_ms":[0-9.]+\})"),
                                           StartsWith(R"({"mode":"front")")));
    EXPECT_THAT(game.files.Read("picture.png"), StartsWith("\x89PNG"));
}

TEST(Drive, StopsAtABadStep) {
    const Installation game;
    for (const std::string step : {"jump", "wait -1", "wait 2x", "tap Nothing", "time 0", "shot no/such/place.png"}) {
        const RunResult run = game.Drive("wait 1\n" + step + "\nstate\n");
        EXPECT_EQ(run.exitCode, 2) << step;
        EXPECT_THAT(run.err, HasSubstr("line 2: " + step));
        EXPECT_TRUE(run.Reports().empty());
    }
}

TEST(Programs, ASecondCopyInOneDirectoryClosesWithoutRunningItsCommandLine) {
    const Installation game;
    const int firstCopy = open(game.files.Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(firstCopy, LOCK_EX), 0);

    const RunResult run = game.Drive("wait 1\nstate\n", "help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, Not(HasSubstr(kHelpLine)));
    EXPECT_TRUE(run.Reports().empty());
}

TEST(Programs, WithoutADisplayOnlyACommandLineGoesOnAndTheTerminalIsTheConsole) {
    Installation game;
    game.environment["SDL_VIDEODRIVER"] = "none";
    game.environment["SDL_AUDIODRIVER"] = "none";
    game.environment["ASAN_OPTIONS"] = "detect_leaks=0";  // the desktop's libraries keep memory to the end

    const RunResult refused = game.Run("skorv", {}, "quit\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("Cannot open a window"));

    const RunResult served = game.Run("skorv", {"hide"}, "help\nquit");
    EXPECT_EQ(served.exitCode, 0) << served.err;
    EXPECT_THAT(served.out, HasSubstr(kHelpLine));
}

}  // namespace
