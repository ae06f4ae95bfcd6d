#include <gmock/gmock.h>

#include <set>

#include "arena/fixtures/detail_switches.h"
#include "core/clock.h"
#include "core/low_memory.h"
#include "core/scoped_value.h"
#include "game/frontend/front_end.h"
#include "game/session/stage_data.h"
#include "game/view/cameraman.h"
#include "game/view/game_view.h"
#include "game/view/status_panel.h"
#include "imaging/colour/remapping_palette.h"
#include "match/menu_state.h"
#include "scene/render_object.h"
#include "support/running_game.h"
#include "world/world.h"

namespace {

using host::Key;
using testing::HasSubstr;

class Session : public testing::Test, public RunningGame {
protected:
    Session() { drawEvery = 20; }

    void Start(const char* world = "LEVEL1") {
        ExecuteCommandLine(String{"game "} + world);
        ASSERT_TRUE(PlayToRoundStart());
    }

    static std::size_t ColoursShown() { return std::set(Picture().pixels.begin(), Picture().pixels.end()).size(); }
    static Vec3 CameraOnShip() { return Vec3InverseTransform(GameCamera->Position(), LocalShip()->BodyPart()->local); }

    // The palette indices of a rectangle of the next frame.
    std::vector<std::uint8_t> DrawnAt(int left, int top, int width, int height) {
        drawEvery = 1;
        Turn();
        std::vector<std::uint8_t> pixels;
        for (int y = top; y < top + height; ++y) {
            const auto row = Picture().pixels.begin() + y * Picture().width + left;
            pixels.insert(pixels.end(), row, row + width);
        }
        return pixels;
    }
};

TEST_F(Session, TheShipWaitsForTheCountDownAndThenDrivesUnderAChaseCamera) {
    ExecuteCommandLine("game LEVEL1");
    Hold(Key::kUp, true);
    Play(2);
    const Vec3 start = LocalShip()->BodyPosition();
    EXPECT_GT(CameraOnShip().z, 1000);
    EXPECT_FALSE(MainView->Panel().IsShown());

    EXPECT_NEAR(PlayUntil(10, [] { return SessionPhase == Phase::kPlay; }).value_or(0), 4, 0.1);
    EXPECT_LT(Distance(LocalShip()->BodyPosition(), start), 100);
    Play(1.5);
    EXPECT_GT(Distance(LocalShip()->BodyPosition(), start), 500);
    EXPECT_LT(CameraOnShip().z, -500);
    EXPECT_GT(ColoursShown(), 60u);

    Tap(Key::kF6);
    EXPECT_LT(CameraOnShip().Length(), 200);
    EXPECT_TRUE(LocalShip()->ArePartsHidden());
}

TEST_F(Session, ThePanelFollowsTheStores) {
    Start();
    Play(1);
    Tap(Key::kF4);
    const auto fullGauge = DrawnAt(5, 5, 60, 60);
    EXPECT_EQ(MainView->Panel().Values().player.shield, 1);
    LocalShip()->Damage(LocalShip()->Shield() / 2, kNoAttacker);
    Play(0.1);
    EXPECT_NEAR(MainView->Panel().Values().player.shield, 0.5, 0.01);
    EXPECT_NE(DrawnAt(5, 5, 60, 60), fullGauge);
}

TEST_F(Session, APauseHeldDownTogglesOnceAndTakesNoTime) {
    Start();
    Hold(Key::kF4, true);
    Play(0.1);
    const double timeLeft = RoundTimeLeft;
    const Vec3 opponent = ShipInSlot(0)->BodyPosition();
    const std::int32_t tick = TickCount;
    Play(2);
    EXPECT_EQ(RoundTimeLeft, timeLeft);
    EXPECT_EQ(ShipInSlot(0)->BodyPosition(), opponent);

    Hold(Key::kF4, false);
    Play(0.1);
    Tap(Key::kF4);
    EXPECT_FALSE(Paused);
    EXPECT_LT(TicksSince(tick), kTicksPerSecond / 2);
}

TEST_F(Session, TheRoundClockDependsOnTheDifficultyAndItsEndIsALoss) {
    using enum DifficultyLevel;
    for (const auto& [difficulty, time] : {std::pair{kEasy, 180'000}, {kNormal, 150'000}, {kHard, 120'000}}) {
        Difficulty = difficulty;
        for (const char* line : {"abort", "game LEVEL1"}) ExecuteCommandLine(line);
        EXPECT_EQ(RoundTimeLeft, time);
    }
    Play(12);
    EXPECT_NEAR(RoundTimeLeft, 110'000, 50);
    RoundTimeLeft = 100;
    Play(0.2);
    EXPECT_FALSE(LocalShip()->IsAlive());
}

TEST_F(Session, EveryDetailLevelDrawsAlsoOnASmallMachine) {
    const ScopedValue keepMemory{LowMemory, LowMemory};
    const ScopedValue keepSparkles{TeleportSparkles, TeleportSparkles};  // the lowest level thins them out for good
    for (const bool lowMemory : {false, true}) {
        LowMemory = lowMemory;
        ExecuteCommandLine("abort");
        Start();
        drawEvery = 1;
        for (int level = 0; level < 4; ++level) {
            MainView->SetDetailLevel(level);
            Play(0.1);
            EXPECT_GT(ColoursShown(), 60u) << level;
        }
    }
}

TEST_F(Session, EveryRoadIntoAWorldMakesItsPaletteCurrent) {
    Start();
    for (const char* world : {"LEVEL1", "LEVEL2", "LEVEL6"}) {
        KeepStageData = world != std::string_view{"LEVEL6"};
        ExecuteCommandLine("abort");
        Start(world);
        EXPECT_EQ(CurrentRemap(), GameWorld->Landscape()->palette.Get()) << world;
        EXPECT_EQ(MainView->Display().Palette(), CurrentRemap()) << world;
        EXPECT_FALSE(KeepStageData);
    }
}

TEST_F(Session, AStartThatFailsLeadsBackToTheMenu) {
    for (const bool escape : {false, true}) {
        console.Clear();
        KeepStageData = !escape;
        Hold(Key::kEscape, escape);
        ExecuteCommandLine(escape ? "game LEVEL1" : "game NOSUCH");
        Hold(Key::kEscape, false);
        EXPECT_THAT(console.Out(), HasSubstr("Cant start game.\n"));
        Turn();
        EXPECT_TRUE(CurrentSequence<FrontEnd>());
        EXPECT_EQ(MenuPage, MenuPageId::kMain);
        EXPECT_FALSE(KeepStageData);
    }
}

TEST_F(Session, OnlyTheFirstOfTwoRequestsIsServed) {
    Start();
    console.Clear();
    Game->Request(GameRequest::kAbortToMenu);
    Game->Request(GameRequest::kGameWon);
    Play(0.1);
    EXPECT_EQ(console.Err(), "Can't interrupt a sequence.\n");
    EXPECT_EQ(MenuPage, MenuPageId::kMain);
    EXPECT_EQ(EndSequenceCount, 0);
}

TEST_F(Session, AFlashTintsThePaletteForOneFrame) {
    Start();
    drawEvery = 1;
    Turn();
    const host::Palette plain = Picture().palette;
    AddFlashTint(100, 0, 0);
    Turn();
    EXPECT_NE(Picture().palette, plain);
    Turn();
    EXPECT_EQ(Picture().palette, plain);
}

TEST(StartUp, WithoutItsDataTheGameSaysWhatIsMissing) {
    const Installation game;
    std::filesystem::remove(game.files.Path("Pres.pak"));
    EXPECT_THAT(game.Drive("wait 5\n", "game LEVEL1").err, HasSubstr("Pres.pak"));
}

}  // namespace
