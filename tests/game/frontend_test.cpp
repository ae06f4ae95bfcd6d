#include <gmock/gmock.h>

#include <filesystem>

#include "arena/fixtures/detail_switches.h"
#include "core/clock.h"
#include "core/console/command.h"
#include "core/files/search_path.h"
#include "core/scoped_value.h"
#include "game/frontend/front_end.h"
#include "game/frontend/menu/menu_pages.h"
#include "game/frontend/repository.h"
#include "game/frontend/screens/results_screen.h"
#include "game/frontend/screens/scroll_text.h"
#include "game/frontend/screens/scrollers.h"
#include "game/frontend/screens/stage_intro.h"
#include "game/frontend/selection/select_screens.h"
#include "game/session/session_mode.h"
#include "game/session/stage_data.h"
#include "game/view/game_view.h"
#include "platform/input/input.h"
#include "support/console_capture.h"
#include "support/demo_cycle.h"
#include "support/fresh_choices.h"
#include "support/temp_directory.h"

namespace {

using enum MenuPageId;
using testing::ElementsAre;
using testing::HasSubstr;

// The front end without any of its data, stepped in frames of 40 ms, in a run that has not yet been won. Requests
// are noted, not served.
class FrontEndRig : public testing::Test, GameFlow {
protected:
    FrontEndRig() {
        Game.Install(this);
        TakeFreshChoices();
    }
    ~FrontEndRig() override {
        ScreenTask::DeleteAll();
        Game.Remove(this);
    }

    void Request(GameRequest request) override { requests.push_back(request); }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            TickCount += kTicksPerFrame;
            ProcessList.TickAll();
        }
    }
    void Hold(std::initializer_list<Key> keys, int steps) {
        for (const Key key : keys) KeyState.set(static_cast<std::size_t>(key));
        Run(steps);
        KeyState.reset();
        Run(2);
    }
    void Tap(std::initializer_list<Key> keys) {
        for (const Key key : keys) Hold({key}, 1);
    }
    void Open(MenuPageId page) {
        MenuPage = page;
        Run(2);
    }

    ConsoleCapture console;
    TempDirectory directory;
    Repository repository{String{directory.Path()}};
    GameView view{2};
    FrontEnd frontEnd;
    std::vector<GameRequest> requests;
};

// ---- The repository

using Saves = FrontEndRig;

std::string RepositoryFile(const std::vector<int>& words, int version = 2,
                           std::string_view type = "Skorvadine repository") {
    ByteWriter out;
    out.UInt32(String::Hash("hd1")).UInt32(String::Hash(type)).Int32(version).Int32(0);
    for (const int word : words) out.Int32(word);
    return std::string{AsText(out.Data())};
}

TEST_F(Saves, TheSixthPositionReplacesTheFirstAndOnlyNewValidOnesTakeASlot) {
    for (const char* arguments : {"0 1", "1 1", "2 1", "2 1", "20 1", "-1 1", "3 20", "3 1", "4 1", "7 3"}) {
        ExecuteCommandLine(String{"rep_save "} + arguments);
    }
    EXPECT_EQ(directory.Read("sk.rep"), RepositoryFile({3, 7, 1, 1, 1, 1, 1, 2, 1, 1, 3, 1, 1, 4, 1, 1, 2}));
}

TEST_F(Saves, AKnownPositionIsWrittenAgainOnlyForANewDetailLevel) {
    repository.Save();
    directory.Write("sk.rep", "untouched");
    repository.Save();
    EXPECT_EQ(directory.Read("sk.rep"), "untouched");
    const ScopedValue keepSparkles{TeleportSparkles, TeleportSparkles};  // the lowest level thins them out for good
    view.SetDetailLevel(0);
    repository.Save();
    EXPECT_EQ(directory.Read("sk.rep"),
              RepositoryFile({0, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 0}));
}

TEST_F(Saves, AFailedWriteIsReportedAndTriedAgain) {
    std::filesystem::create_directories(directory.Path("sk.rep/in the way"));
    console.Clear();
    repository.Save();
    EXPECT_EQ(console.Err(), "The game cannot be saved to " + directory.Path("sk.rep") + ": Is a directory.\n");
    std::filesystem::remove_all(directory.Path("sk.rep"));
    repository.Save();
    EXPECT_EQ(directory.Read("sk.rep").size(), 84u);
}

TEST_F(Saves, AFileThatCannotBeReadIsNamedAndTheFirstSaveKeepsItAside) {
    const std::vector<int> two{2, 1, 1, 4, 3, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 3};
    const std::string whole = RepositoryFile(two);
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {whole.substr(0, 42), "it holds 42 of its 84 bytes"},
        {whole.substr(0, 10), "it holds 10 of its 84 bytes"},
        {"XXXX" + whole.substr(4), "it is damaged"},
        {RepositoryFile(two, 2, "Skorvadine save"), "it is damaged"},
        {RepositoryFile(two, 1), "it is of another version (1)"},
        {std::nullopt, "Is a directory"},  // a folder in its place
    };
    const std::string file = directory.Path("sk.rep");
    const std::string fresh = RepositoryFile({8, 7, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 2});
    for (const auto& [bytes, reason] : cases) {
        std::filesystem::remove(file);
        directory.Write(bytes ? "sk.rep" : "sk.rep/inside", bytes.value_or("kept"));
        console.Clear();
        repository.Load();
        EXPECT_THAT(console.Err(), testing::EndsWith("The saved games in " + file + " cannot be read: " + reason +
                                                     ". The first save keeps that file aside.\n"));
        EXPECT_EQ(repository.Positions(), Repository::Slots{});

        console.Clear();
        ExecuteCommandLine("rep_save 7 8");
        ExecuteCommandLine("rep_save 7 8");
        EXPECT_EQ(console.Err(),
                  file + ", which could not be read, is kept as " + file + ".bad; the game is saved to a new file.\n");
        EXPECT_EQ(directory.Read(bytes ? "sk.rep.bad" : "sk.rep.bad/inside"), bytes.value_or("kept")) << reason;
        EXPECT_EQ(directory.Read("sk.rep"), fresh) << reason;
        std::filesystem::remove_all(directory.Path("sk.rep.bad"));
    }
}

TEST_F(Saves, WhatIsDamagedIsLeftEmpty) {
    const std::vector<int> words{20, 0, 0, 0, -2, 0, 0, 0, 3, 2, 4, 0, -1, -1, -1, 5, 4};
    for (const std::string& file : {RepositoryFile(words, 1), RepositoryFile(words).substr(0, 83)}) {
        directory.Write("sk.rep", file);
        repository.Load();
        EXPECT_EQ(repository.Positions(), Repository::Slots{});
    }
    directory.Write("sk.rep", RepositoryFile(words));
    ExecuteCommandLine("rep_load");
    EXPECT_EQ(repository.StoredDetailLevel(), std::nullopt);
    ExecuteCommandLine("rep_save 9 8");
    const auto empty = std::nullopt;
    EXPECT_THAT(repository.Positions(), ElementsAre(SavedPosition{8, 9, DifficultyLevel::kNormal}, empty, empty,
                                                    SavedPosition{2, 4, DifficultyLevel::kEasy}, empty));
}

// ---- The menu

using Menus = FrontEndRig;

TEST_F(Menus, AHeldKeyActsOnceAndTheSelectionWraps) {
    Open(kMain);
    Hold({Key::kUp}, 20);
    Hold({Key::kReturn}, 20);
    EXPECT_EQ(MenuPage, kQuit);
    Tap({Key::kEscape, Key::kUp, Key::kDown, Key::kDown});
    Hold({Key::kEscape, Key::kReturn}, 1);
    EXPECT_EQ(MenuPage, kNetwork);
}

TEST_F(Menus, ThirtyIdleSecondsGoBack) {
    const std::pair<MenuPageId, MenuPageId> cases[] = {
        {kNetwork, kMain},    {kLoadGame, kMain},        {kOptions, kMain},  {kQuit, kMain},
        {kDifficulty, kMain}, {kImageQuality, kOptions}, {kInGame, kInGame}, {kLostMatch, kNone},
    };
    for (const auto& [page, back] : cases) {
        Open(page);
        Run(745);
        EXPECT_EQ(MenuPage, page);
        Run(10);
        EXPECT_EQ(MenuPage, back);
    }
    EXPECT_THAT(requests, ElementsAre(GameRequest::kAbortToMenu));
}

TEST_F(Menus, AMissingDemoIsSoughtOnceAMinuteAndStartsNoGame) {
    RewindDemoCycle(console);
    Open(kMain);
    console.Clear();
    Run(2500);
    EXPECT_THAT(console.Err(), testing::AllOf(HasSubstr("xdemo2"), testing::Not(HasSubstr("xdemo3"))));
    Open(kOptions);
    Tap({Key::kUp, Key::kUp, Key::kReturn});
    Run(300);
    EXPECT_EQ(MenuPage, kOptions);
    EXPECT_TRUE(requests.empty());
}

TEST_F(Menus, ASavedGameIsListedAndTakenUp) {
    directory.Write("lang9.txt", "[stage]\nStage $0\n[difeasyshort]\nEasy\n[emptyslot]\nNone\n");
    const PTextTable texts;
    directory.Write("sk.rep", RepositoryFile({-1, -1, -1, 2, 4, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 3}));
    repository.Load();
    EXPECT_EQ(OpenMenuPage(kLoadGame).items[1].text.View(), "Stage 5 - Mathilda - Easy");

    Open(kLoadGame);
    Tap({Key::kReturn});
    EXPECT_EQ(MenuPage, kLoadGame);
    Tap({Key::kDown, Key::kReturn});
    Run(200);
    EXPECT_EQ(std::tuple(CurrentPilot, CurrentStage, Difficulty), std::tuple(2, 4, DifficultyLevel::kEasy));
    EXPECT_THAT(requests, ElementsAre(GameRequest::kStartGame));
}

// ---- The screens

using Screens = FrontEndRig;

TEST_F(Screens, ThePilotPagePassesOverTheBossesUntilTheGameHasBeenWon) {
    for (const int expected : {5, 4}) {
        new SelectPlayer;
        Hold({Key::kReturn}, 5);  // the press that opened the page
        Tap({Key::kDown, Key::kDown, Key::kDown, Key::kReturn});
        EXPECT_EQ(CurrentPilot, expected);
        EXPECT_EQ(PlayerName.View(), Pilots[expected].name);
        ScreenTask::DeleteAll();
        ++EndSequenceCount;
    }
}

TEST_F(Screens, TheStagePageStopsAtItsEndsAndCancelsItselfWhenIdle) {
    new SelectStage;
    Hold({Key::kRight}, 60);
    Tap({Key::kLeft, Key::kReturn});
    EXPECT_EQ(CurrentStage, 18);
    Run(740);
    EXPECT_EQ(MenuPage, kNone);
    Run(20);
    EXPECT_EQ(MenuPage, kMain);
}

TEST_F(Screens, ThePlayersOwnStageIsPassedOver) {
    const struct {
        int stage;
        bool demo;
        int played;
        bool dataKept;
    } cases[] = {{2, false, 3, true}, {4, false, 5, false}, {19, false, 19, true}, {2, true, 2, true}};
    const ScopedValue mode{GameMode, SessionMode::kSingle};
    const ScopedValue demoPlaying{DemoPlaying, false};
    for (const auto& [stage, demo, played, dataKept] : cases) {
        CurrentStage = CurrentPilot = OpponentPilot = stage;
        DemoPlaying = demo;
        KeepStageData = true;
        StartStageIntro();
        EXPECT_EQ(std::tuple(CurrentStage, OpponentPilot, KeepStageData), std::tuple(played, played, dataKept));
    }
}

TEST_F(Screens, DataKeptForOneStageIsNotLeftForAnother) {
    KeepStageData = true;
    ExecuteCommandLine("stage 7");
    EXPECT_FALSE(KeepStageData);
    KeepStageData = true;
    frontEnd.ShowMenu();
    EXPECT_FALSE(KeepStageData);
}

TEST_F(Screens, TheStageCommandTakesNoNegativeNumber) {
    ExecuteCommandLine("stage 7");
    ExecuteCommandLine("stage -3");
    EXPECT_EQ(CurrentStage, 7);
    EXPECT_THAT(console.Out(), testing::EndsWith("Enter stage number (0-19)\n"));
    ExecuteCommandLine("stage 20");
    EXPECT_THAT(requests, ElementsAre(GameRequest::kNextStage, GameRequest::kGameWon));
}

TEST_F(Screens, TheResultsDecideWhatFollows) {
    using enum RoundOutcome;
    const struct {
        int stage;
        RoundResult result;
        int nextStage;
        bool dataKept;
        std::vector<GameRequest> requests;
        MenuPageId page;
    } cases[] = {
        {3, {nullptr, nullptr, kWon, 0, 1}, 3, false, {}, kNone},
        {4, {nullptr, nullptr, kWon, 1, 1}, 5, false, {GameRequest::kNextStage}, kNone},
        {5, {nullptr, nullptr, kWon, 1, 0}, 6, true, {GameRequest::kNextStage}, kNone},
        {19, {nullptr, nullptr, kWon, 1, 0}, 20, false, {GameRequest::kGameWon}, kNone},
        {3, {nullptr, nullptr, kTimeUp, 1, 1}, 3, false, {}, kLostMatch},
    };
    for (const auto& expected : cases) {
        CurrentStage = expected.stage;
        KeepStageData = false;
        requests.clear();
        new ResultsScreen{expected.result};
        Run(7 * 25);
        EXPECT_TRUE(ResultsShowing);
        Run(20);
        EXPECT_FALSE(ResultsShowing);
        EXPECT_EQ(std::tuple(CurrentStage, KeepStageData, requests, MenuPage),
                  std::tuple(expected.nextStage, expected.dataKept, expected.requests, expected.page));
    }
}

// The results come after 51 steps of 40 ms. The five seconds after them end at the first step whose blink count is
// 4 modulo 16: the step that shows them counts 0, unless it only takes the "timeout" picture down.
TEST_F(Screens, TheResultsEndWhenTheBlinkingShowsThePortraitsAgain) {
    using enum RoundOutcome;
    const std::pair<RoundOutcome, int> cases[] = {{kWon, 51 + 132}, {kLost, 51 + 132}, {kTimeUp, 51 + 133}};
    for (const auto& [outcome, steps] : cases) {
        new ResultsScreen{{nullptr, nullptr, outcome, 0, 0}};
        Run(steps - 1);
        EXPECT_TRUE(ResultsShowing) << steps;
        Run(1);
        EXPECT_FALSE(ResultsShowing) << steps;
    }
}

TEST_F(Screens, AScrollerRunsInHighResolutionUntilItsTextHasGone) {
    directory.Write("credit9.txt", "one\ntwo\nspare");
    new EndCreditsScroller;
    Run(545);
    EXPECT_EQ(view.Display().Width(), 640);
    Run(10);
    EXPECT_EQ(std::tuple(view.Display().Width(), MenuPage), std::tuple(320, kMain));

    new InfoScroller;
    EXPECT_THAT(console.Err(), testing::EndsWith("Default scrolling (english) not foud.\n"));
    Run(1);
    EXPECT_EQ(view.Display().Width(), 320);
}

TEST(ScrollTexts, KeywordsCodesAndBlankRowsPlaceTheLines) {
    const ScrollText text = LayOutScrollText(
        "; remark\r\n$169 Title$ lost\r\n[comment]\r\nsmall\r\n\r\n\n\n-- . "
        "--\r\n[job]\r\n[other]\r\nJob\r\nAnn\r\nBob\r\n"
        "[center]\r\nEnd\r\nspare\r\n");
    std::vector<std::string> lines;
    for (const auto& [words, x, y, alignment, size] : text.lines) {
        const char side = "LCR"[static_cast<int>(alignment)];
        lines.emplace_back(Format("%s %.2f %.3f %c%s", words.CStr(), x, y, side, size == TextSize::kSmall ? "s" : ""));
    }
    EXPECT_THAT(lines, ElementsAre("\xA9 Title 0.50 1.000 C", "small 0.50 1.025 Cs", "Job 0.48 1.175 R",
                                   "Ann 0.52 1.175 L", "Bob 0.52 1.225 L", "End 0.50 1.275 C"));
    EXPECT_NEAR(text.end, 1.325f, 1e-4f);
}

TEST(ScrollTexts, ExcessLinesAndCharactersAreDropped) {
    std::string contents;
    for (int i = 0; i < 300; ++i) contents += std::string(300, 'x') + "\n";
    const ScrollText text = LayOutScrollText(contents);
    EXPECT_EQ(text.lines.size(), 200u);
    EXPECT_EQ(text.lines.back().text.Length(), 239);
}

}  // namespace
