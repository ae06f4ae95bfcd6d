#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/clock.h"
#include "core/low_memory.h"
#include "imaging/overlay/font.h"
#include "imaging/overlay/text_sprite.h"
#include "platform/display/memory_screen.h"
#include "support/test_images.h"

namespace {

// Exposure i is one pixel of the letter 'a' + i.
Ref<PBtmSeq> MakeSequence(std::initializer_list<int> times) {
    Ref<PBtmSeq> sequence = PBtmSeq::Class.Create();
    for (std::uint8_t letter = 'a'; const int time : times) {
        sequence->exposures.Add({.bitmap = MakeBitmap(1, 1, {letter++}), .time = time});
    }
    return sequence;
}

// What is shown every 10 ticks, on a clock that wraps meanwhile.
std::string Play(const PBtmSeq& sequence, PlayMode mode, int frame = SequencePlayhead::kRestart, float timeScale = 1) {
    TickCount = std::numeric_limits<std::int32_t>::max() - 25;
    SequencePlayhead playhead{frame, TickCount};
    std::string shown;
    for (; shown.size() < 8; TickCount = AddTicks(TickCount, 10)) {
        const Exposure* exposure = playhead.Advance(sequence, mode, timeScale);
        shown += exposure ? static_cast<char>(*exposure->bitmap->Pixels()) : '.';
    }
    return shown;
}

TEST(Sequence, PlaysAllButItsLastExposure) {
    using enum PlayMode;
    const Ref<PBtmSeq> three = MakeSequence({20, 10, 10});
    EXPECT_EQ(Play(*three, kOnce), "aaab....");
    EXPECT_EQ(Play(*three, kLoop), "aaabaaaa");
    EXPECT_EQ(Play(*three, kOnce, 0, 2), "aaaaabb.");
    EXPECT_EQ(Play(*three, kHold, 1), "bbbbbbbb");
    EXPECT_EQ(Play(*MakeSequence({10}), kOnce), "aa......");
    EXPECT_EQ(Play(*MakeSequence({10}), kLoop), "aaaaaaaa");
}

TEST(Sequence, ShrugsOffWildFramesAndTimes) {
    using enum PlayMode;
    const Ref<PBtmSeq> three = MakeSequence({20, 10, 10});
    EXPECT_EQ(Play(*three, kHold, 30), "........");
    EXPECT_EQ(Play(*three, kOnce, 30), "........");
    EXPECT_EQ(Play(*three, kLoop, 30), "aaabaaaa");
    EXPECT_EQ(Play(*three, kLoop, 0, -1), "aaaaaaaa");
    EXPECT_EQ(Play(*MakeSequence({-5, -5, -5}), kOnce), "a.......");
    EXPECT_EQ(Play(*MakeSequence({}), kLoop), "........");
}

TEST(Sequence, IsThinnedInLowMemory) {
    LowMemorySequences = true;
    const Ref<PBtmSeq> five = MakeSequence({10, 20, 10, 20, 10});
    five->AfterLoad();
    EXPECT_EQ(Play(*five, PlayMode::kOnce), "aaaaccc.");
}

// The pictures are blocks of their own letter, so a row of the screen reads as text.
class Overlays : public testing::Test {
protected:
    Overlays() {
        font_->characters.SetSize('Z');
        font_->characters['A'] = {MakeCodedBlock(2, 1, 'A')};
        font_->characters['B'] = {MakeCodedBlock(3, 1, 'B')};
        font_->characters['C'] = {nullptr, 1};
        font_->characters['?'] = {MakeCodedBlock(1, 1, '?')};
        font_->blankWidth = 2;
        SetCurrentFont(font_.Get());
    }

    std::string DrawnRow(int y = 2) {
        std::ranges::fill(screen_.Pixels(), '.');
        PSortListDrawer{list_, screen_}.Draw();
        return {&screen_.At(0, y), &screen_.At(0, y) + screen_.Width()};
    }

    MemoryScreen screen_{16, 4};
    PSortList list_;
    Ref<PFont> font_ = PFont::Class.Create();
};

TEST_F(Overlays, TextIsSpacedAndAligned) {
    using enum TextAlignment;
    const struct {
        float x;
        TextAlignment alignment;
        const char *text, *row;
    } cases[] = {
        {0, kLeft, "AB A\xE9", "AA.BBB...AA.?..."},
        {0.5f, kCentre, "AB", ".....AA.BBB....."},
        {1, kRight, "A B", ".......AA...BBB."},    // spacing is measured after the blank, but not drawn
        {0.5f, kRight, "DA", ".....?.AA......."},  // the substitute is not measured
    };
    for (const auto& [x, alignment, text, row] : cases) {
        const PTextSprite sprite{{x, 0.5f, 0}, text, nullptr, alignment};
        EXPECT_EQ(DrawnRow(), row) << text;
    }
    const PTextSprite raised{{0, 0.5f, 0}, "C"};
    EXPECT_EQ(DrawnRow(1), "?...............");
}

TEST_F(Overlays, LettersStayEvenlySpacedOnAScreenWhoseFractionsAreInexact) {
    screen_.SetMode(320, 4, 8);
    const PTextSprite text{{0.5f, 0.5f, 0}, std::string(21, 'A'), nullptr, TextAlignment::kCentre};
    std::string letters;
    while (letters.size() < 63) letters += "AA.";
    EXPECT_EQ(DrawnRow().substr(129, 63), letters);
}

TEST_F(Overlays, TextMovesAndKeepsItsFontUntilItChanges) {
    PTextSprite text{{0, 0, 0}, "A"};
    text.SetPosition({0.25f, 0.25f, 0});
    text.Move({0.25f, 0.25f, 0});
    font_->characters['A'] = font_->characters['B'];
    text.SetText("A");
    EXPECT_EQ(DrawnRow(), "........AA......");

    font_.Reset();
    text.SetText("B");
    EXPECT_EQ(DrawnRow(), "........AA......");
    text.SetText("");
    EXPECT_EQ(DrawnRow(), "................");
}

TEST_F(Overlays, LowLayersAndEarlyArrivalsLieOnTop) {
    PTextSprite first{{0, 0.5f, 1}, "A"};
    const PTextSprite second{{0, 0.5f, 1}, "B"};
    EXPECT_EQ(DrawnRow(), "AAB.............");
    first.Move({0, 0, 1});
    EXPECT_EQ(DrawnRow(), "BBB.............");
    second.ForEachSprite([](POverlaySprite& sprite) { sprite.shown = false; });
    EXPECT_EQ(DrawnRow(), "AA..............");
}

TEST_F(Overlays, AnExposureIsPlacedByItsPivotAndScaled) {
    POverlaySprite sprite;
    sprite.sequence = MakeSequence({10, 10});
    sprite.sequence->exposures[0].pivotX = 1.9f;
    sprite.sequence->exposures[0].scale = 2;
    sprite.scale = 1.5f;
    sprite.flags = POverlaySprite::kPixelPosition;
    sprite.x = 5;
    EXPECT_EQ(DrawnRow(), "..aaa...........");
    TickCount += 11;
    EXPECT_EQ(DrawnRow(), "................");
}

TEST(SortList, MayBeOutlivedByItsOverlays) {
    auto list = std::make_unique<PSortList>();
    POverlaySprite sprite;
    list.reset();
    sprite.SetLayer(9);
    EXPECT_FALSE(CurrentSortList);
}

}  // namespace
