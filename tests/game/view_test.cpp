#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/console/command.h"
#include "game/view/game_view.h"
#include "game/view/message_console.h"
#include "game/view/status_panel.h"
#include "imaging/colour/color_tables.h"
#include "imaging/overlay/font.h"
#include "match/match_state.h"
#include "support/console_capture.h"
#include "support/test_images.h"
#include "support/test_world.h"
#include "vehicles/ship/slots.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// A view whose pictures are one row high and filled with a character's code, so that the screen can be read as text.
class Screen : public testing::Test {
protected:
    Screen() {
        for (const char* name : {"sksf", "skmf", "sf"}) AddFont(name);
        AddSeries("myshield", 12, 1);
        AddSeries("hisshield", 10, 1);
        AddSeries("pri", 8, 4);
        AddSeries("sec", 8, 4);
        Add("N_Skyscraper", MakeCodedBlock(6, 1, '<'));
        Add("N_Smith", MakeCodedBlock(4, 1, '>'));
        for (const char* name : {"l_round_0", "r_round_0"}) Add(name, MakeCodedBlock(1, 1, '-'));
        for (const char* name : {"l_round_1", "r_round_1"}) Add(name, MakeCodedBlock(1, 1, '*'));
        Add("sk_logo", MakeCodedBlock(1, 1, '@'));
        view.LoadWorldLook();
        GameViewMode = ViewMode::kOverlaysOnly;
    }

    void Add(const String& name, const Ref<PResource>& resource) {
        resource->SetName(name);
        resources.push_back(resource);
    }

    // Picture 0 reads 'a'.
    void AddSeries(const char* stem, int count, int width) {
        for (int i = 0; i < count; ++i) Add(Format("%s_%02d", stem, i), MakeCodedBlock(width, 1, 'a' + i));
    }

    void AddFont(const char* name) {
        const Ref<PFont> font = PFont::Class.Create();
        font->characters.SetSize('z' + 1);
        for (int code = '!'; code <= 'z'; ++code) font->characters[code].bitmap = MakeCodedBlock(1, 1, code);
        Add(name, font);
    }

    void Draw() {
        view.Panel().Draw();
        view.Render();
    }

    // A stretch of a row, with blanks where nothing is drawn.
    std::string Row(int y, int left = 0, int right = kScreenWidth) {
        const std::uint8_t* row = view.Display().Lock() + y * view.Display().Pitch();
        std::string text(row + left, row + right);
        view.Display().Unlock();
        std::ranges::replace(text, '\0', ' ');
        return text;
    }

    // All that is drawn in some rows, in reading order.
    std::string Read(int top = 0, int bottom = kScreenHeight, int left = 0, int right = kScreenWidth) {
        std::string text;
        for (int y = top; y < bottom; ++y) text += Row(y, left, right);
        std::erase(text, ' ');
        return text;
    }

    ConsoleCapture console;
    std::vector<Ref<PResource>> resources;
    GameView view{2};
};

// ---- The status panel

using Panel = Screen;

TEST_F(Panel, AGaugeShowsItsLevelAndBlinksWhenLow) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.5", "llllllll"}, {"0.99", "kkkkkkkk"}, {"0.2001", "cccccccc"}, {"0.2", "   cccc "}, {"-3", "   aaaa "}};
    for (const auto& [shield, eightFrames] : cases) {
        ExecuteCommandLine(String{"sts_shield "} + shield);
        std::string seen;
        for (int frame = 0; frame < 8; ++frame) {
            Draw();
            seen += Row(34, 35, 36);
        }
        EXPECT_EQ(seen, eightFrames) << shield;
    }
}

TEST_F(Panel, AmmunitionFillsItsCellsInEighthsFromTheLeft) {
    view.Panel().SetSecondaryAmmo(0.15f);
    Draw();
    EXPECT_EQ(Row(213, 8, 42), " " + std::string(28, 'h') + "dddd ");
    EXPECT_EQ(Row(229, 8, 15), " cccc  ");

    view.Panel().SetPrimaryAmmo(0.4f);
    view.Panel().SetSecondaryAmmo(0.1f);
    Draw();
    EXPECT_EQ(Read(213, 230), std::string(12, 'h'));
}

TEST_F(Panel, TheScoresOfANetworkGameTakeThePlaceOfTheDuel) {
    for (const char* line : {"sts_stage 25", "sts_time 87", "sts_round 1", "sts_op_round 9", "sts_op_name 1",
                             "sts_op_shield 0.5", "sts_cdown 0"}) {
        ExecuteCommandLine(line);
    }
    Draw();
    EXPECT_EQ(Read(0, 40, 60), "20*-**e87<<<<<<>>>>");
    EXPECT_EQ(Row(36, 123, 131) + Row(36, 189, 195), " <<<<<<  >>>> ");
    EXPECT_EQ(Read(100, 140), "COMBO0");

    const ScoreEntry scores[] = {{1, 12}, {-4, 0}};
    view.Panel().SetScores(scores);
    view.Panel().SetCountDown(-7);
    Draw();
    EXPECT_EQ(Read(0, 140, 60), "12>>>>0<<<<<<");
    EXPECT_EQ(Row(9, 295, 301), " >>>> ");

    view.Panel().Hide();
    Draw();
    EXPECT_EQ(Read(), "");
}

TEST_F(Panel, ADemoShowsTheLogoForTwoSecondsInTwentyTwo) {
    DemoPlaying = true;
    view.Panel().Hide();
    StatusPanel panel{view.Fonts()};
    const std::pair<int, const char*> moments[] = {{128000, ""}, {1, "@"}, {12800, "@"}, {1, ""}, {128001, "@"}};
    for (const auto& [ticks, logo] : moments) {
        TickCount += ticks;
        panel.Draw();
        Draw();
        EXPECT_THAT(Read(0, 40), HasSubstr("pressesc"));
        EXPECT_EQ(Read(40), logo) << TickCount;
    }
    DemoPlaying = false;
}

// ---- The messages

class Messages : public Screen {
protected:
    Messages() {
        LocalPlayerSlot = 1;
        ReleaseColorTables();  // the world has built them, and the texts would be blended
        messages.emplace();
        view.Panel().Hide();
    }

    std::string ReadAfter(int frames) {
        world.Run(frames);
        Draw();
        return Read();
    }

    TestWorld world;
    std::optional<MessageConsole> messages;
};

TEST_F(Messages, SlideInStayAndSlideOut) {
    HudMessages->Show("Door", 1);
    EXPECT_EQ(ReadAfter(25), "");
    EXPECT_EQ(ReadAfter(6), "Door");
    const std::string resting = Row(192);
    EXPECT_NEAR(resting.find('D'), 10, 1);
    ReadAfter(89);
    EXPECT_EQ(Row(192), resting);
    EXPECT_EQ(ReadAfter(2), "");

    HudMessages->Show("Door", 1);
    EXPECT_EQ(ReadAfter(31), "") << "it was still on its way out";
    HudMessages->Show("Door", 1);
    EXPECT_EQ(ReadAfter(31), "Door");
}

TEST_F(Messages, TheSixthPushesTheFirstOutAtTheTop) {
    for (const char* text : {"A", "B", "B", "C", "D", "E", "F"}) HudMessages->Show(text, 1);
    EXPECT_EQ(ReadAfter(31), "BCDEF");
}

TEST_F(Messages, AreOnlyForTheLocalPlayerInPlay) {
    HudMessages->Show("A", 1);
    HudMessages->Show("B", 0);
    for (bool* state : {&Paused, &DemoPlaying}) {
        *state = true;
        HudMessages->Show("C", 1);
        *state = false;
    }
    HudMessages->SetSuspended(false);
    EXPECT_EQ(ReadAfter(31), "A");

    HudMessages->SetSuspended(true);
    HudMessages->Show("D", 1);
    EXPECT_EQ(ReadAfter(31), "");
}

// ---- The menu's background

class Background : public Screen {
protected:
    Background() {
        view.Panel().Hide();
        GameViewMode = ViewMode::kMenuBackground;
    }

    // Each pixel of the light holds the low four bits of its row and of its column.
    void AddPictures(std::uint8_t bendDown, std::uint8_t bendRight, int lightHeight) {
        Add("bk_emb_v", MakeBitmap(320, 240, {bendDown}));
        Add("bk_emb_h", MakeBitmap(320, 240, {bendRight}));
        ByteBuffer light;
        for (int i = 0; i < 16 * 512; ++i) light.push_back(i / 512 << 4 | i % 16);
        Add("bk_light", MakeBitmap(512, lightHeight, light));
    }

    int PixelAt(int x, int y) { return static_cast<std::uint8_t>(Row(y)[x]); }
};

// In the first frame the light's window starts at row 128 + 49 and column 128 + 1.
TEST_F(Background, TheReliefBendsALightMagnifiedFourTimes) {
    AddPictures(255, 7, 366);
    Draw();
    EXPECT_EQ(PixelAt(0, 0), (177 + 127) % 16 << 4 | (129 + 3) % 16);
    EXPECT_EQ(PixelAt(2, 2), (177 + 128) % 16 << 4 | (129 + 4) % 16);
    EXPECT_EQ(PixelAt(319, 239), (177 + 187) % 16 << 4 | (129 + 83) % 16);
}

TEST_F(Background, ALightThatIsTooSmallLeavesTheScreenBlack) {
    AddPictures(255, 255, 365);
    Draw();
    EXPECT_EQ(Read(), "");
}

TEST_F(Background, MissingPicturesAreSoughtOnlyOnce) {
    Draw();
    EXPECT_THAT(console.Out() + console.Err(), HasSubstr("bk_light"));
    console.Clear();
    Draw();
    EXPECT_THAT(console.Out() + console.Err(), Not(HasSubstr("bk_")));
}

}  // namespace
