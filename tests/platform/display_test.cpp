#include <gmock/gmock.h>

#include "core/console/command.h"
#include "host/display/window.h"
#include "platform/display/display.h"
#include "platform/display/screen_text.h"

using host::Rgb;
using testing::Contains;
using testing::Each;

namespace {

struct TestPalette final : ScreenPalette {
    int ShownColourCount() const override { return colours.size(); }
    Rgb ShownColour(int index) const override { return colours.at(index); }
    void HoldForScreen() override { ++holders; }
    void ReleaseFromScreen() override { everDropped |= --holders == 0; }

    std::vector<Rgb> colours = std::vector<Rgb>(300);
    int holders = 0;
    bool everDropped = false;
};

struct Display : testing::Test {
    Display() { display.SetMode(320, 240, 8); }

    TestPalette palette;
    PDisplay display;
    const host::Picture& shown = host::MainWindow().Shown();
};

TEST_F(Display, AScaledPaletteShowsWithoutAFlipAndIsHeldThroughout) {
    palette.colours[255] = {101, 200, 9};
    const std::tuple<PaletteScaling, Vec3, Rgb> cases[] = {
        {PaletteScaling::kNone, {5, 5, 5}, {101, 200, 9}},
        {PaletteScaling::kAdd, {-255, 100, 0.9f}, {0, 255, 9}},
        {PaletteScaling::kMultiply, {0.5f, 1e30f, -1}, {50, 255, 0}},
    };
    for (const auto& [scaling, scale, expected] : cases) {
        display.SetPalette(&palette, scale, scaling);
        EXPECT_EQ(shown.palette[255], expected);
    }
    EXPECT_EQ(palette.holders, 1);
    EXPECT_FALSE(palette.everDropped);
}

TEST_F(Display, TheSwitchesHoldThePictureAndThePalette) {
    display.At(1, 0) = 7;
    display.Flip();
    display.FlipEnabled = display.PaletteEnabled = false;
    display.Clear();
    display.Flip();
    display.SetPalette(&palette);
    EXPECT_EQ(shown.pixels[1], 7);
    EXPECT_EQ(display.Palette(), nullptr);
}

TEST(DisplayModes, BuffersComeWithTheModeAndGoWithTheDisplay) {
    ExecuteCommandLine("videomem");
    {
        PDisplay display;
        EXPECT_EQ(display.Lock(), nullptr);
        display.SetMode(600, 100, 8);
        display.SetFullScreen(true);
        EXPECT_EQ(display.Height(), 480);
        EXPECT_THAT(std::vector(DepthBuffer, DepthBuffer + 640 * 480 / 4), Each(0xFFFFFFFF));
    }
    EXPECT_EQ(DepthBuffer, nullptr);
    EXPECT_EQ(CurrentScreen, nullptr);
}

// Each case prints `before` on a fresh second line, then places the cursor at the top left and prints `text`.
TEST_F(Display, TextMovesTheCursor) {
    static constexpr int kStops[] = {2, 5};
    const std::optional<std::span<const int>> none, empty = std::span<const int>{}, stops = kStops;
    const std::tuple<const char*, const char*, std::optional<std::span<const int>>, int, int> cases[] = {
        {"", "\t\t\t", none, 192, 0}, {"", "\t\n\t", none, 32, 11},  {"", "ab\rc", none, 6, 0},
        {"", "%1a%7", none, 18, 0},   {"\t\t", "\t", none, 96, 0},   {"\t\r", "\t", none, 32, 0},
        {"", "abc\t", stops, 40, 0},  {"", "\t\ta\t", stops, 46, 0}, {"", "a\t", empty, 6, 0},
    };
    for (const auto& [before, text, tabStops, x, y] : cases) {
        ScreenTextStream.SetTabStops(tabStops);
        display.SetTextCursor(0, 1);
        display.Print(std::string{"\r"} + before);
        display.SetTextCursor(0, 0);
        display.Print(text);
        EXPECT_EQ(std::pair(ScreenTextStream.x, ScreenTextStream.y), std::pair(x, y)) << before << text;
    }
}

TEST_F(Display, TextTakesTheNearestColourAndStaysOnTheScreen) {
    palette.colours[9] = {200, 30, 30};
    display.SetPalette(&palette);
    display.SetTextCursor(0, 21);
    display.Print("%1below");
    display.SetTextCursor(40, 20);
    display.Print("%1beside");
    EXPECT_THAT(display.Picture().pixels, Each(0));

    display.SetTextCursor(0, 20);
    ScreenTextStream << "%1" << 'x';
    EXPECT_THAT(display.Picture().pixels, Contains(9));
}

}  // namespace
