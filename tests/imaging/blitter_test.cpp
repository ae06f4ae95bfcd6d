#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "core/maths/random.h"
#include "imaging/blit/sprite_blit.h"
#include "imaging/colour/color_tables.h"
#include "platform/display/memory_screen.h"
#include "support/test_images.h"

namespace {

using namespace BlitFlags;

constexpr std::uint8_t kGuard = 0xEE;

// Shows only the middle of its buffer, so that a stray write lands where it can be seen.
class GuardedScreen final : public MemoryScreen {
public:
    static constexpr int kMargin = 8;

    GuardedScreen() : MemoryScreen{40 + kMargin, 30 + 2 * kMargin} {}
    int Width() const override { return 40; }
    int Height() const override { return 30; }
    std::uint8_t* Lock() override { return refusesToLock ? nullptr : &At(0, kMargin); }
    ByteBuffer Snapshot() { return {Pixels().begin(), Pixels().end()}; }

    bool refusesToLock = false;
};

struct Sprite {
    int width;
    int height;
    ByteBuffer pixels;
    std::vector<RunKind> kinds;  // empty for a plain one

    Ref<PBitmap> Bitmap() const {
        if (kinds.empty()) return MakeBitmap(width, height, pixels);
        Ref<PRlcBitmap> coded = CreateRlcBitmap();
        coded->Create(width, height, EncodeRuns(width, height, pixels, kinds), nullptr);
        return coded;
    }
};

class Blitter : public testing::Test {
protected:
    Blitter() {
        SpriteTarget = &screen_;
        SetColorTableFlags(ColorTables::kAverage50 | ColorTables::kSubber | ColorTables::kDepthCueing);
        BuildColorTables(kWhite, kWhite, 0, 1);
    }
    ~Blitter() override { ReleaseColorTables(); }

    int Below(int limit) { return random_.Draw() % limit; }

    void UseColourCube() {
        palette_ = MakeColourCube();
        BuildColorTables(kWhite, kWhite, 0, 1);
    }

    Sprite RandomSprite(bool coded) {
        Sprite sprite{1 + Below(80), 1 + Below(12), {}, {}};
        RunKind kind = RunKind::kOpaque;
        for (int count = sprite.width * sprite.height; count > 0; --count) {
            sprite.pixels.push_back(static_cast<std::uint8_t>(Below(4) ? Below(256) : kTransparentColour));
            if (Below(5) == 0) kind = static_cast<RunKind>(1 + Below(3));
            if (coded) sprite.kinds.push_back(kind);
        }
        return sprite;
    }

    // What one pixel should become, worked out on its own from the picture before the draw.
    std::optional<std::uint8_t> ModelPixel(const Sprite& sprite, const PSpriteBlit& blit, int x, int y) {
        const double zoom = blit.zoom;
        const double inverse = 1 / blit.zoom;
        const int left = static_cast<int>(blit.x - blit.hotX * zoom);
        const int top = static_cast<int>(blit.y - blit.hotY * zoom);
        if (x < left || x - left >= static_cast<int>(sprite.width * zoom)) return {};
        if (y < top || y - top >= static_cast<int>(sprite.height * zoom)) return {};

        const int row = static_cast<int>((y - top) * inverse);
        while (y > std::max(top, 0) && static_cast<int>((y - 1 - top) * inverse) == row) --y;
        int start = static_cast<int>(std::max(-left, 0) * inverse * 65536);
        if (!sprite.kinds.empty() && zoom < 1) start &= ~0xFFFF;
        const int at =
            row * sprite.width + ((start + (x - std::max(left, 0)) * static_cast<int>(inverse * 65536)) >> 16);

        const std::uint8_t colour = sprite.pixels[at];
        const bool keyed = blit.flags & kColourKey && colour == kTransparentColour;
        const RunKind kind = !sprite.kinds.empty() ? sprite.kinds[at] : keyed ? RunKind::kSkip : RunKind::kOpaque;
        if (kind == RunKind::kSkip) return {};
        if (blit.flags & kDepthTest && DepthBuffer[(y * screen_.Pitch() + x) / 4] < blit.depth) return {};

        const std::uint8_t* behind = screen_.Lock() + y * screen_.Pitch();
        const int shift = blit.flags & kDisplaced ? blit.displacement : 0;
        if (blit.translucency) return blit.translucency->At(colour, behind[std::min(x + shift, screen_.Pitch() - 1)]);
        if (blit.flags & kDepthCue) return DepthCueing->At(blit.depthCueLevel, colour);
        if (blit.flags & kTranslucentRuns && kind == RunKind::kTranslucent) return Average50->At(colour, behind[x]);
        return colour;
    }

    PSpriteBlit RandomBlit(const PBitmap& source) {
        constexpr float kZooms[] = {0.25f, 0.3f, 0.5f, 0.667f, 0.9999f, 1, 1, 1, 1.0001f, 1.5f, 2, 2.7f, 3, 4};
        PSpriteBlit blit{.source = &source};
        blit.flags = Below(64) << 8;
        blit.translucency = Below(3) == 0 ? Subber : nullptr;
        blit.displacement = Below(20);
        blit.x = static_cast<float>(Below(160) - 40) / 2;
        blit.y = static_cast<float>(Below(100) - 20) / 2;
        blit.zoom = kZooms[Below(std::size(kZooms))];
        blit.depthCueLevel = static_cast<std::uint8_t>(Below(256));
        blit.hotX = Below(source.Width());
        blit.hotY = Below(source.Height());
        blit.depth = 5;
        return blit;
    }

    ByteBuffer DrawRow(const Sprite& sprite, float zoom, std::uint32_t flags) {
        screen_.Clear();
        DrawSprite({.source = sprite.Bitmap().Get(), .flags = flags, .zoom = zoom});
        const std::uint8_t* row = screen_.Lock();
        return {row, std::find(row, row + screen_.Width(), 0)};
    }

    GuardedScreen screen_;
    Ref<PPalette> palette_;
    PrivateRandom random_;
};

TEST_F(Blitter, AgreesWithAPixelByPixelModelInEveryUnfilteredMode) {
    UseColourCube();
    constexpr std::uint32_t kDepths[] = {4, 5, 0x80000000};
    for (std::uint32_t& depth : screen_.Depths()) depth = kDepths[Below(3)];
    for (std::uint8_t& pixel : screen_.Pixels()) pixel = static_cast<std::uint8_t>(Below(256));

    for (int round = 0; round < 1500; ++round) {
        const Sprite sprite = RandomSprite(round % 2);
        const Ref<PBitmap> bitmap = sprite.Bitmap();
        PSpriteBlit blit = RandomBlit(*bitmap);
        if (!blit.translucency && !(blit.flags & kDepthCue) && blit.zoom != 1) blit.flags &= ~kFiltered;

        ByteBuffer expected = screen_.Snapshot();
        for (int y = 0; y < screen_.Height(); ++y) {
            for (int x = 0; x < screen_.Width(); ++x) {
                std::uint8_t& pixel = expected[(GuardedScreen::kMargin + y) * screen_.Pitch() + x];
                pixel = ModelPixel(sprite, blit, x, y).value_or(pixel);
            }
        }
        DrawSprite(blit);
        ASSERT_TRUE(screen_.Snapshot() == expected) << round << ": zoom " << blit.zoom << ", flags " << blit.flags;
    }
}

TEST_F(Blitter, FiltersMixTheNeighboursThatTheirZoomBandCallsFor) {
    palette_ = MakeGreyPalette();
    Average50->SetTargetPalette(palette_.Get());
    Average50->BuildAverage(0.5f);

    const struct {
        bool coded;
        int width;
        float zoom;
        ByteBuffer row;
    } cases[] = {
        {false, 12, 0.25f, {10, 40, 80}},
        {false, 8, 0.5f, {10, 25, 45, 65}},
        {false, 9, 2 / 3.0f, {10, 20, 35, 50, 65, 80}},
        {false, 4, 1.6f, {10, 15, 20, 25, 30, 40}},
        {false, 3, 2, {10, 10, 15, 20, 25, 30}},
        {false, 2, 4, {10, 10, 10, 15, 15, 20, 20, 20}},
        {true, 12, 1 / 3.0f, {15, 30, 60, 105}},
        {true, 8, 0.5f, {10, 30, 50, 70}},
        {true, 9, 2 / 3.0f, {10, 15, 35, 50, 70, 75}},
        {true, 3, 2, {10, 10, 15, 20, 25, 30}},
        {true, 2, 4, {10, 10, 10, 10, 15, 15, 20, 20}},
    };
    for (const auto& [coded, width, zoom, row] : cases) {
        Sprite ramp{width, 4, {}, std::vector<RunKind>(coded ? width * 4 : 0, RunKind::kOpaque)};
        for (int at = 0; at < width * 4; ++at) ramp.pixels.push_back(static_cast<std::uint8_t>(10 + at % width * 10));
        EXPECT_EQ(DrawRow(ramp, zoom, kFiltered), row) << coded << " at " << zoom;
    }
}

TEST_F(Blitter, NeverWritesOutsideTheScreen) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kWild[] = {0,     -1,        1e9f,       -2.1e9f,
                               1e30f, kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN()};
    std::ranges::fill(screen_.Pixels(), kGuard);
    const ByteBuffer blank = screen_.Snapshot();

    for (int round = 0; round < 4000; ++round) {
        const Ref<PBitmap> bitmap = RandomSprite(round % 2).Bitmap();
        PSpriteBlit blit = RandomBlit(*bitmap);
        if (Below(2)) blit.zoom = static_cast<float>(Below(5000)) / 1000;
        for (float* value : {&blit.x, &blit.y, &blit.zoom}) {
            if (Below(8) == 0) *value = kWild[Below(std::size(kWild))];
        }
        for (int* value : {&blit.hotX, &blit.hotY, &blit.displacement}) {
            if (Below(8) == 0) *value = Below(2) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        }
        DrawSprite(blit);
    }
    for (int y = 0; y < screen_.Height(); ++y)
        std::fill_n(screen_.Lock() + y * screen_.Pitch(), screen_.Width(), kGuard);
    EXPECT_TRUE(screen_.Snapshot() == blank);
}

TEST_F(Blitter, ClampsTheZoom) {
    const Sprite square{8, 8, {7}, {}};
    for (const auto& [zoom, width] : {std::pair{0.0f, 2u}, {-1, 2}, {0.1f, 2}, {5, 32}}) {
        EXPECT_EQ(DrawRow(square, zoom, 0).size(), width) << zoom;
    }
}

TEST_F(Blitter, DrawsPlainlyWhatItLacksATableFor) {
    ReleaseColorTables();
    DepthBuffer = nullptr;
    const Sprite run{2, 1, {7, 9}, {RunKind::kTranslucent, RunKind::kOpaque}};
    EXPECT_EQ(DrawRow(run, 2, kTranslucentRuns | kFiltered | kDepthCue | kDepthTest), (ByteBuffer{7, 7, 9, 9}));

    const Ref<PColorLut> narrow = CreateColorLut();
    narrow->SetIndexBits(8, 6);
    DrawSprite({.source = MakeBitmap(1, 1, {255}).Get(), .translucency = narrow.Get()});
    EXPECT_EQ(*screen_.Lock(), 255);
}

TEST_F(Blitter, FallsBackOnTheScreenBaseAndSkipsDeepSources) {
    std::uint8_t* const frame = screen_.Lock();
    DrawSprite({.source = MakeBitmap(1, 1, {5}, BitmapKind::kTrueColour).Get()});
    screen_.refusesToLock = true;
    DrawSprite({.source = MakeBitmap(1, 1, {6}).Get()});
    EXPECT_EQ(*frame, 0);
    ScreenBase = frame;
    DrawSprite({.source = MakeBitmap(1, 1, {7}).Get()});
    EXPECT_EQ(*frame, 7);
}

}  // namespace
