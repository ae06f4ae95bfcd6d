#include <gtest/gtest.h>

#include "imaging/colour/reserved_colours.h"
#include "imaging/tools/texture_pages.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"
#include "support/test_images.h"

namespace {

using enum BitmapKind;

class TexturePages : public testing::Test {
protected:
    // The first byte of level 1 and of level 2 in each set, at their bottom-right corners.
    static ByteBuffer Corners(const PBitmap& page) {
        const int scale = page.Width() / kTexturePageSide;
        ByteBuffer corners;
        for (const auto& [x, y] : {std::pair{64, 192}, {96, 160}, {96, 192}, {128, 192}, {128, 160}}) {
            corners.push_back(*page.PixelAt(x * scale - 1, y * scale - 1));
        }
        return corners;
    }

    static Ref<PPlanarBitmap> MakeTile(std::uint8_t colour, std::uint8_t altitude) {
        Ref<PPlanarBitmap> tile = MakeBitmap(128, 128, {colour, altitude}, kNoPalette, 2);
        tile->SetPalette(MakeGreyPalette().Get());
        return tile;
    }

    TempDirectory directory_;
};

TEST_F(TexturePages, LevelsFadeTowardsTheGreyOfTheFaderFile) {
    const struct {
        const char* fader;
        int side, levels;
        ByteBuffer corners;
    } cases[] = {
        {"", 128, 7, {250, 245, 238, 231, 224}},
        {"1 2\n3", 256, 2, {250, 245, 238, 231, 224}},
        {"", 128, 1, {250, 0, 0, 0, 0}},
        {"256\t0 0", 128, 2, {229, 198, 160, 122, 84}},
    };
    for (const auto& [fader, side, levels, corners] : cases) {
        if (*fader) directory_.Write("fader.txt", fader);
        const Ref<PPlanarBitmap> page = MakeBitmap(side, side, {255}, kTrueColour);
        ASSERT_TRUE((side == 128 ? FadeTexture : FadeTexture256)(*page, levels));
        EXPECT_EQ(Corners(*page), corners) << fader;
    }
}

TEST_F(TexturePages, AltitudesAreAveragedIntoEverySet) {
    const Ref<PPlanarBitmap> page = MakeBitmap(128, 128, {0, 10, 20, 31});
    ASSERT_TRUE(BuildTexturePyramid(*page, kAllTextureLevels));
    EXPECT_EQ(Corners(*page), (ByteBuffer{25, 15, 15, 15, 15}));

    const ConsoleCapture console;
    EXPECT_FALSE(BuildTexturePyramid(*page, kAllTextureLevels));
    EXPECT_FALSE(FadeTexture(*MakeBitmap(128, 128, {0}), kAllTextureLevels));
    EXPECT_EQ(page->Height(), 192);
    EXPECT_EQ(std::ranges::count(console.Err(), '\n'), 2);
}

TEST_F(TexturePages, CodesSurviveReductionAndGrowWithTheirAltitude) {
    const Ref<PPlanarBitmap> tile = MakeTile(255, 10);
    const Ref<PPlanarBitmap> codes = MakeBitmap(128, 128, {77}, kTrueColour);
    for (const auto& [x, code, altitude] : {std::array{21, 3, 90}, {24, 5, 40}}) {
        StoreRgb(ReservedColours[code], codes->PixelAt(x, 21));
        tile->PixelAt(x, 21)[kSecondPlane] = static_cast<std::uint8_t>(altitude);
    }
    tile->MapReservedColours(*codes);
    ASSERT_TRUE(FadeTextureChecked(*tile, kAllTextureLevels));
    ASSERT_TRUE(GenerateTexture(*codes, kAllTextureLevels, *tile));
    tile->MapReservedColours(*codes);

    const auto pixels = [&](int x, int y, int count) {
        return ByteBuffer(tile->PixelAt(x, y), tile->PixelAt(x + count, y));
    };
    for (const int row : {9, 10, 11}) {
        EXPECT_EQ(pixels(8, 128 + row, 7), (ByteBuffer{250, 10, 3, 90, 3, 90, 5, 90, 5, 40, 5, 40, 250, 10}));
    }
    EXPECT_EQ(pixels(96 + 3, 160 + 5, 6), (ByteBuffer{231, 10, 3, 90, 5, 90, 5, 40, 5, 40, 231, 10}));
    EXPECT_EQ(Corners(*tile), (ByteBuffer{250, 245, 238, 231, 224}));
    EXPECT_FALSE(directory_.Has("logerr.txt"));
}

TEST_F(TexturePages, AColourThatTurnsIntoACodeIsLogged) {
    const Ref<PPlanarBitmap> tile = MakeTile(1, 0);
    tile->Palette()->SetColours(ReservedColours);
    *tile->PixelAt(0, 0) = *tile->PixelAt(1, 0) = *tile->PixelAt(0, 1) = *tile->PixelAt(1, 1) = 99;
    FadeTextureChecked(*tile, 1);
    EXPECT_EQ(directory_.Read("logerr.txt"), "Got color 0 as being in range 16-255 ...(CCMaps check 0)\n");
}

TEST(SmoothBitmap, SharesByTheNumberOfNeighbours) {
    const Ref<PPlanarBitmap> bitmap = MakeBitmap(3, 3, {0, 0, 0, 0, 240, 0, 0, 0, 0});
    SmoothBitmap(*bitmap, 0.5f);
    EXPECT_EQ(PixelsOf(*bitmap), (ByteBuffer{40, 24, 40, 24, 120, 24, 40, 24, 40}));
}

}  // namespace
