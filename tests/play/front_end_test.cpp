// The main roads through the front end, by keys alone.

#include <gmock/gmock.h>

#include <regex>

#include "support/drive.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// As the `state` step numbers them.
enum Page { kNoPage = 0, kMainPage = 1, kInGamePage = 10, kLostMatchPage = 11 };

auto InFrontEnd(Page page) { return HasSubstr(R"("front","world":"","menu":)" + std::to_string(page) + ","); }

auto InGame(const std::string& world, Page page = kNoPage) {
    return HasSubstr(R"("game","world":")" + world + R"(","menu":)" + std::to_string(page) + ",");
}

std::string Taps(std::initializer_list<std::string> keys) {
    std::string steps;
    for (const std::string& key : keys) steps += "tap " + key + "\n";
    return steps;
}

std::string StateAfter(int seconds) { return "wait " + std::to_string(seconds * 60) + "\nstate\n"; }

const std::string kSkipOpening = "wait 5\ntap Escape\n";
const std::string kNewGame = kSkipOpening + Taps({"Return", "Return", "Return"});

void EditTuning(const Installation& game, const std::string& from, const std::string& to) {
    game.files.Write("skorv.ini", std::regex_replace(game.files.Read("skorv.ini"), std::regex{from}, to));
}

// The width in a PNG file's header.
int WidthOf(const std::string& png) {
    return static_cast<std::uint8_t>(png.at(18)) << 8 | static_cast<std::uint8_t>(png.at(19));
}

TEST(FrontEnd, TheOpeningPicturesLeadToTheMenuAndWindowedPlayHasNone) {
    Installation game;
    const std::string script = StateAfter(1) + StateAfter(24);
    EXPECT_THAT(game.Drive(script).Reports(), ElementsAre(InFrontEnd(kNoPage), InFrontEnd(kMainPage)));
    game.environment["SKORV_CTRL"] = "1";
    EXPECT_THAT(game.Drive(StateAfter(1)).Reports(), ElementsAre(InFrontEnd(kMainPage)));
}

TEST(FrontEnd, TwoWonRoundsLeadToTheNextStageWhichIsSavedAndLoaded) {
    const Installation game;
    EditTuning(game, R"(\[Characters\])", "$&\nSkyscraper_Init_Shield=0");

    // Smith passes over the second stage, which is his own.
    const RunResult first = game.Drive(kNewGame + StateAfter(8) + StateAfter(43) + Taps({"Escape"}) + "state\n" +
                                       Taps({"Down", "Return", "Escape", "Up", "Return"}) + "state\n");
    EXPECT_THAT(first.Reports(),
                ElementsAre(InGame("LEVEL1"), InGame("LEVEL3"), InGame("LEVEL3", kInGamePage), InFrontEnd(kMainPage)));

    const RunResult second = game.Drive(kSkipOpening + Taps({"Down", "Down", "Return", "Return"}) + StateAfter(6));
    EXPECT_THAT(second.Reports(), ElementsAre(InGame("LEVEL3")));
}

TEST(FrontEnd, ALostMatchCanBeTriedAgain) {
    const Installation game;
    EditTuning(game, "Init_Shield=750", "Init_Shield=0");
    const RunResult run = game.Drive(kNewGame + StateAfter(42) + Taps({"Return"}) + StateAfter(7));
    EXPECT_THAT(run.Reports(),
                ElementsAre(InGame("LEVEL1", kLostMatchPage), AllOf(InGame("LEVEL1"), Not(HasSubstr(R"("wins":2)")))));
}

// The Escape that ends the help also opens the menu again.
TEST(FrontEnd, TheKeyHelpTakesTheHighResolutionAndGivesTheGameBack) {
    const Installation game;
    const RunResult run = game.Drive("wait 420\n" + Taps({"Escape", "Down", "Down", "Return"}) + "shot help.png\n" +
                                         Taps({"Escape"}) + "shot game.png\nstate\n",
                                     "game LEVEL1");
    EXPECT_EQ(WidthOf(game.files.Read("help.png")), 640);
    EXPECT_EQ(WidthOf(game.files.Read("game.png")), 320);
    EXPECT_THAT(run.Reports(), ElementsAre(InGame("LEVEL1", kInGamePage)));
}

TEST(FrontEnd, AnIdleMenuPlaysADemoUntilEscape) {
    const Installation game;
    const RunResult run =
        game.Drive(kSkipOpening + StateAfter(59) + StateAfter(8) + StateAfter(2) + Taps({"Escape"}) + StateAfter(1));
    ASSERT_THAT(run.Reports(),
                ElementsAre(InFrontEnd(kMainPage), InGame("LEVEL1"), InGame("LEVEL1"), InFrontEnd(kMainPage)));
    EXPECT_NE(run.Reports()[1], run.Reports()[2]);
}

TEST(FrontEnd, EachDemoPlaysInALandOfItsOwn) {
    const Installation game;
    std::string script = kSkipOpening;
    for (int demo = 0; demo < 4; ++demo) {
        script += Taps({"Up", "Up", "Return", "Up", "Up", "Return"}) + StateAfter(7) + Taps({"Escape"});
    }
    EXPECT_THAT(game.Drive(script).Reports(),
                ElementsAre(InGame("LEVEL1"), InGame("LEVEL6"), InGame("LEVEL11"), InGame("LEVEL18")));
}

// Taking the first boss, Bruce, passes over the fifth stage.
TEST(FrontEnd, TheEndSequenceUnlocksTheBosses) {
    const Installation game;
    const std::string down = "tap Down\nwait 30\n";
    const RunResult run = game.Drive(StateAfter(60) + Taps({"Return", "Return"}) + down + down + down +
                                         Taps({"Return"}) + "wait 420\nconsole stage 4\n" + StateAfter(6),
                                     "end_test");
    EXPECT_THAT(run.Reports(), ElementsAre(InFrontEnd(kMainPage), InGame("LEVEL6")));
}

}  // namespace
