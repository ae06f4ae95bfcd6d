#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <string>
#include <tuple>

#include "core/low_memory.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/blit/sprite_blit.h"
#include "imaging/overlay/font.h"
#include "platform/display/memory_screen.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"
#include "support/test_images.h"

namespace {

using enum BitmapKind;

class BitmapFiles : public testing::Test {
protected:
    static void SaveAs(const String& name, const Ref<PResource>& resource) {
        resource->SetName(name);
        ASSERT_TRUE(resource->Save());
    }

    // An image of 2 x 2 pixels; `rest` is the colour map and the pixels.
    static ByteBuffer Tga(int type, int bits, int descriptor, const ByteBuffer& rest, int mapLength = 0) {
        ByteWriter out;
        out.UInt8(1).UInt8(mapLength != 0).UInt8(type).UInt16(0).UInt16(mapLength).UInt8(24).UInt32(0);
        return out.UInt16(2).UInt16(2).UInt8(bits).UInt8(descriptor).UInt8('#').Bytes(rest).Data();
    }

    TempDirectory directory_;
    ConsoleCapture console_;
};

TEST_F(BitmapFiles, ABitmapKeepsItsPaletteOrIsRealisedOntoTheTarget) {
    const Ref<PRemappingPalette> cube = MakeColourCube();
    Ref<PPlanarBitmap> made = MakeBitmap(3, 1, {1, 50, 2, 60, 3, 70}, kPalettised, 2);
    made->SetColourCount(2);
    made->Palette()->SetColour(2, {255, 0, 0});
    made->Palette()->SetColour(3, kWhite);
    const Ref<PPalette> own = made->Palette()->PlainCopy();
    SaveAs("tile", std::move(made));
    SaveAs("glyph", MakeCodedBlock(2, 1, 2, own.Get()));
    EXPECT_EQ(PixelsOf(*FindPlanarBitmap("tile")), (ByteBuffer{1, 50, 2, 60, 3, 70}));
    EXPECT_EQ(FindPlanarBitmap("tile")->Palette()->ColourAt(3), kWhite);

    SetCurrentPalette(PaletteTarget::Remap());
    Ref<PPlanarBitmap> realised = FindPlanarBitmap("tile");
    EXPECT_EQ(PixelsOf(*realised), (ByteBuffer{1, 50, 0xE0, 60, 0xFF, 70}));
    EXPECT_EQ(realised->Palette(), cube.Get());
    EXPECT_EQ(PixelsOf(*FindRlcBitmap("glyph")), (ByteBuffer{4, 0, 0, 0, 0x81, 0xE0, 0xE0, 0}));

    // Its palette is now of another class than a bitmap's file can hold.
    SaveAs("again", std::move(realised));
    SetCurrentPalette(PaletteTarget::None());
    EXPECT_EQ(FindPlanarBitmap("again")->Palette()->ColourAt(0xE0), (Colour{255, 0, 0}));
    EXPECT_EQ(console_.Err(), "");
}

TEST_F(BitmapFiles, OwnDataIsSevenWordsAndTheBlock) {
    SaveAs("heights", MakeBitmap(3, 1, {7, 8, 9}));
    ByteWriter expected;
    expected.UInt32(3).UInt32(0).UInt32(3).UInt32(1).UInt32(1).UInt32(3).UInt32(0).Bytes({{7, 8, 9}});
    std::string file = directory_.Read("heights.btm");
    ASSERT_TRUE(file.ends_with(AsText(expected.Data())));

    file[file.size() - expected.Size() + 12] = 2;  // a second row that the block does not hold
    directory_.Write("heights.btm", file);
    EXPECT_EQ(FindPlanarBitmap("heights")->Kind(), kEmpty);
    EXPECT_EQ(console_.Err(), "Bitmap 'heights' is damaged\n");
}

TEST_F(BitmapFiles, LowMemoryDropsTheReducedLevelsOfPagesOnly) {
    LowMemory = true;
    for (const auto& [width, height, planes, kept] :
         {std::array{256, 384, 1, 256}, {128, 192, 2, 128}, {128, 192, 1, 192}}) {
        SaveAs("page", MakeBitmap(width, height, {1}, kNoPalette, planes));
        EXPECT_EQ(FindPlanarBitmap("page")->PixelBytes(), width * kept * planes);
    }
}

TEST_F(BitmapFiles, AFontIsRealisedAnewWhenItIsReloaded) {
    Ref<PFont> font = PFont::Class.Create();
    font->characters.Add({MakeCodedBlock(1, 1, 255, MakeGreyPalette().Get()), -2});
    font->blankWidth = 4;
    SaveAs("small_000", font->characters[0].bitmap);
    SaveAs("small", std::move(font));

    font = FindFont("small");
    ASSERT_TRUE(font && font->Picture(0));
    EXPECT_EQ(std::pair(font->BaseOffset(0), font->blankWidth), std::pair(-2, 4.0f));
    for (const int white : {17, 42}) {
        const Ref<PPalette> target = CreatePalette();
        target->SetColour(white, kWhite);
        SetCurrentPalette(target.Get());
        font->Reload();
        EXPECT_EQ(font->Picture(0)->Pixels()[5], white);
    }
}

// Every file in turn is cut at, and corrupted in, each of its bytes. The sanitizers judge the result.
TEST_F(BitmapFiles, DamageDoesNoHarm) {
    const Ref<PPalette> palette = CreatePalette();
    palette->SetColours({{kBlack, kWhite}});
    {
        const Ref<PFont> font = PFont::Class.Create();
        font->characters.Add({MakeCodedBlock(5, 3, 1, palette.Get())});
        const Ref<PBtmSeq> sequence = PBtmSeq::Class.Create();
        sequence->exposures.Add({MakeBitmap(5, 3, {1})});
        sequence->exposures[0].bitmap->SetPalette(palette.Get());
        SaveAs("r", font->characters[0].bitmap);
        SaveAs("b", sequence->exposures[0].bitmap);
        SaveAs("f", font);
        SaveAs("s", sequence);
    }
    directory_.Write("t.tga", Tga(9, 8, 0, {1, 2, 3, 0x81, 0, 1, 0, 0}, 1));
    MemoryScreen screen{16, 16};
    SpriteTarget = &screen;
    SetCurrentPalette(palette.Get());
    void (*const useFont)() = [] {
        if (const Ref<PFont> font = FindFont("f")) DrawSprite({.source = font->Picture(0), .x = -1, .zoom = 3});
    };
    void (*const useSequence)() = [] {
        const Ref<PBtmSeq> sequence = FindBitmapSequence("s");
        if (sequence && sequence->ExposureAt(0)) DrawSprite({.source = sequence->exposures[0].bitmap.Get()});
    };
    void (*const useImage)() = [] { CreatePlanarBitmap()->LoadImage("t"); };

    for (const auto& [name, use] : {std::pair{"r.rbt", useFont},
                                    {"f.fnt", useFont},
                                    {"b.btm", useSequence},
                                    {"s.seq", useSequence},
                                    {"t.tga", useImage}}) {
        const std::string whole = directory_.Read(name);
        for (std::size_t at = 0; at < whole.size(); ++at) {
            console_.Clear();
            directory_.Write(name, whole.substr(0, at));
            use();
            EXPECT_NE(console_.Err(), "") << name << " cut at " << at;
            for (const char wrong : {'\x7F', '\xBF'}) {
                directory_.Write(name, std::string{whole}.replace(at, 1, 1, wrong));
                use();
            }
        }
        directory_.Write(name, whole);
    }
}

TEST_F(BitmapFiles, ImagesAreReadTopRowFirstAndRedFirst) {
    const struct {
        const char* name;
        ByteBuffer file;
        BitmapKind kind;
        ByteBuffer pixels;
    } cases[] = {
        {"rgb.tga",
         Tga(2, 24, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         kTrueColour,
         {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}},
        {"runs.tga",
         Tga(10, 24, 0x20, {0x82, 1, 2, 3, 0x7F, 4, 5, 6, 7, 8, 9}),
         kTrueColour,
         {3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4}},
        {"mapped.tga", Tga(1, 8, 0x20, {10, 20, 30, 0, 1, 2, 3}, 1), kPalettised, {0, 1, 2, 3}},
        {"short.tga", Tga(3, 8, 0x20, {5, 6, 7}), kNoPalette, {5, 6, 7, 0}},
        {"grey.pix", {0, 2, 0, 2, 0, 0, 0, 0, 0, 8, 1, 9, 200, 4}, kNoPalette, {9, 4, 4, 4}},
        {"rgb.pix", {0, 2, 0, 1, 0, 0, 0, 0, 0, 24, 1, 1, 2, 3}, kTrueColour, {3, 2, 1, 0, 0, 0}},
        // These leave the bitmap as it was.
        {"type.tga", Tga(5, 8, 0, {1, 2, 3, 4}), kNoPalette, {99}},
        {"depth.pix", {0, 1, 0, 1, 0, 0, 0, 0, 0, 16, 1, 1, 2}, kNoPalette, {99}},
        {"huge.pix", {255, 255, 255, 255, 0, 0, 0, 0, 0, 24}, kNoPalette, {99}},
    };
    for (const auto& [name, file, kind, pixels] : cases) {
        directory_.Write(name, file);
        const Ref<PPlanarBitmap> image = MakeBitmap(1, 1, {99});
        EXPECT_EQ(image->LoadImage(name, true), pixels.size() > 1) << name;
        EXPECT_EQ(image->Kind(), kind) << name;
        EXPECT_EQ(PixelsOf(*image), pixels) << name;
    }

    const Ref<PPalette> palette = CreatePalette();
    EXPECT_EQ(palette->Import("art/mapped.tga"), "");
    EXPECT_EQ(palette->Name(), "mapped");
    EXPECT_EQ(palette->ColourAt(0), (Colour{30, 20, 10}));
    EXPECT_EQ(palette->Import("rgb.tga"), "Error during import");
    EXPECT_EQ(palette->Import("mapped.TGA"), "Not supported input format");
}

TEST_F(BitmapFiles, ImportPrefersTgaTransposesAndQuantises) {
    directory_.Write("wall.tga", Tga(2, 24, 0x20, {10, 10, 10, 0, 0, 200, 200, 0, 0, 255, 255, 255}));
    directory_.Write("wall.pix", ByteBuffer{0, 1, 0, 1, 0, 0, 0, 0, 0, 8, 1, 1});
    const Ref<PPlanarBitmap> wall = CreatePlanarBitmap();
    ASSERT_EQ(wall->Import("wall.pix"), "");
    ASSERT_EQ(wall->Kind(), kPalettised);
    EXPECT_EQ(wall->Name(), "wall");
    EXPECT_EQ(wall->Palette()->ColourAt(*wall->PixelAt(0, 1)), (Colour{200, 0, 0}));
    EXPECT_EQ(*wall->PixelAt(1, 1), 255);
    EXPECT_EQ(wall->Import("nothing.tga"), "Error during import");
}

TEST_F(BitmapFiles, ExportWritesTheFirstPlaneAndAFullColourMap) {
    const Ref<PPlanarBitmap> bitmap = MakeBitmap(2, 1, {1, 80, 0, 90}, kPalettised, 2);
    bitmap->Palette()->SetColours({{{1, 2, 3}}});
    ASSERT_TRUE(bitmap->Export("dump.bmp"));
    ByteWriter expected;
    expected.Bytes({{0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0x20, 3, 2, 1}})
        .Zeros(255 * 3)
        .Bytes({{1, 0}});
    EXPECT_EQ(directory_.Read("dump.tga"), AsText(expected.Data()));

    EXPECT_FALSE(MakeBitmap(1, 1, {0})->Export("grey"));
    EXPECT_EQ(console_.Err(), "Cant export this bitmap\n");
}

// Files as another program writes and reads them. ImageMagick comes with the checks.
class ForeignImages : public BitmapFiles {
protected:
    void SetUp() override { ASSERT_EQ(std::system("convert -version >/dev/null 2>&1"), 0) << "ImageMagick is missing"; }

    static bool Convert(const std::string& arguments) {
        return std::system(("convert " + arguments + " 2>&1").c_str()) == 0;
    }

    // Five by three, so that rows are of odd length, with runs for a run-length coder to find.
    static constexpr Colour kSwatches[] = {{255, 0, 0}, {0, 0, 255},  {0, 255, 0},    {255, 255, 255},
                                           {0, 0, 0},   {10, 20, 30}, {200, 100, 50}, {255, 255, 0}};
    static constexpr std::uint8_t kPicture[] = {0, 0, 0, 1, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7};
    static constexpr std::uint8_t kGreyPicture[] = {0, 0, 0, 128, 255, 30, 30, 60, 60, 90, 200, 200, 200, 200, 7};

    static std::string Rgb(Colour colour) {
        return {static_cast<char>(colour.red), static_cast<char>(colour.green), static_cast<char>(colour.blue)};
    }

    static std::string PictureRgb() {
        std::string rgb;
        for (const std::uint8_t index : kPicture) rgb += Rgb(kSwatches[index]);
        return rgb;
    }

    static std::string RgbOf(const PPlanarBitmap& image) {
        std::string rgb;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const std::uint8_t pixel = *image.PixelAt(x, y);
                switch (image.Kind()) {
                    case kTrueColour: rgb += Rgb(image.RgbAt(x, y)); break;
                    case kPalettised: rgb += Rgb(image.Palette()->ColourAt(pixel)); break;
                    default: rgb += Rgb(Grey(pixel)); break;
                }
            }
        }
        return rgb;
    }
};

// ImageMagick keeps rows in the order that it read them and marks the file's orientation to match, so each file is
// compared with what ImageMagick itself makes of it.
TEST_F(ForeignImages, EveryTgaThatImageMagickWritesReadsAsItDoes) {
    directory_.Write("colour.ppm", "P6\n5 3\n255\n" + PictureRgb());
    directory_.Write("grey.pgm", "P5\n5 3\n255\n" + std::string{std::begin(kGreyPicture), std::end(kGreyPicture)});
    const std::pair<const char*, int> cases[] = {
        {"colour.ppm -type TrueColor -compress None", 2},
        {"colour.ppm -type TrueColor -compress RLE -orient TopLeft", 10},
        {"colour.ppm -type Palette -compress None -orient TopLeft", 1},
        {"colour.ppm -type Palette -compress RLE", 9},
        {"grey.pgm -type Grayscale -compress None", 3},
        {"grey.pgm -type Grayscale -compress RLE -orient TopLeft", 11},
    };
    for (const auto& [arguments, type] : cases) {
        ASSERT_TRUE(Convert(std::string{arguments} + " -alpha off made.tga")) << arguments;
        ASSERT_TRUE(Convert("made.tga -auto-orient -depth 8 rgb:made.rgb"));
        ASSERT_EQ(directory_.Read("made.tga")[2], type) << arguments;
        const Ref<PPlanarBitmap> image = CreatePlanarBitmap();
        ASSERT_TRUE(image->LoadImage("made.tga", true)) << arguments;
        EXPECT_EQ(RgbOf(*image), directory_.Read("made.rgb")) << arguments;
    }
    EXPECT_EQ(console_.Err(), "");
}

TEST_F(ForeignImages, ImageMagickReadsOurExportAsDrawn) {
    const Ref<PPlanarBitmap> bitmap = MakeBitmap(5, 3, {std::begin(kPicture), std::end(kPicture)}, kPalettised, 1);
    for (int index = 0; const Colour colour : kSwatches) bitmap->Palette()->SetColour(index++, colour);
    ASSERT_TRUE(bitmap->Export("ours"));
    ASSERT_TRUE(Convert("ours.tga -auto-orient -depth 8 ours.ppm"));
    EXPECT_EQ(directory_.Read("ours.ppm"), "P6\n5 3\n255\n" + PictureRgb());
}

TEST(Quantiser, SplitsWhereColoursLieFurthestApartAndSkipsReservedOnes) {
    const Ref<PPlanarBitmap> image =
        MakeBitmap(5, 1, {20, 20, 20, 31, 31, 31, 200, 40, 40, 220, 40, 40, 0, 0, 255}, kTrueColour);
    image->ReduceTo8Bit(16, 19);
    EXPECT_THAT(image->Palette()->Colours().subspan(16, 5),
                testing::ElementsAre(kBlack, Grey(25), Colour{210, 40, 40}, kWhite, kBlack));
    EXPECT_THAT(PixelsOf(*image), testing::ElementsAre(17, 17, 18, 18, testing::Ge(16)));
}

TEST(Remap, EachConversionModeRendersAMissingGreyItsOwnWay) {
    using enum ConversionMode;
    const Ref<PPalette> palette = CreatePalette();
    palette->SetColours({{Grey(100), Grey(120)}});
    const auto remap = [&](ConversionMode mode, int width, const ByteBuffer& greys, float strength = 0) {
        const Ref<PPlanarBitmap> image = MakeBitmap(width, std::ssize(greys) / width, greys);
        image->SetPalette(MakeGreyPalette().Get());
        image->conversionMode = mode;
        image->ditherStrength = strength;
        image->Remap(palette.Get());
        return PixelsOf(*image);
    };
    const ByteBuffer flat(8, 108);
    EXPECT_EQ(remap(kNearest, 4, flat), ByteBuffer(8, 0));
    EXPECT_EQ(remap(kOrderedDither, 4, flat, 4), (ByteBuffer{0, 1, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(remap(kRowError, 4, flat), (ByteBuffer{0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(remap(kErrorDiffusion, 2, ByteBuffer(4, 108)), (ByteBuffer{0, 1, 1, 0}));
    EXPECT_EQ(remap(kCheckerboard, 4, {108, 108, 108, 102, 108, 108, 108, 108}), (ByteBuffer{0, 1, 0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(remap(kEdgeSmoothing, 9, {108, 108, 108, 108, 108, 108, 108, 108, 120}),
              (ByteBuffer{0, 0, 0, 0, 0, 0, 0, 1, 1}));
    const ByteBuffer noisy = remap(kNoise, 64, ByteBuffer(4096, 111), 1);
    EXPECT_NEAR(std::accumulate(noisy.begin(), noisy.end(), 0), 2048, 900);
}

TEST(PlanarBitmap, EmbossShadesSlopesAndCopiesItsBorder) {
    const Ref<PPlanarBitmap> step = MakeBitmap(5, 3, {0, 0, 0, 10, 10});
    step->Emboss({-1, 1, 1}, 38, 9);  // a slope of 30 against a flatness of 40: 255 * 70 / 50, halved
    EXPECT_EQ(PixelsOf(*step), PixelsOf(*MakeBitmap(5, 3, {127, 127, 178, 178, 178})));
}

TEST(PlanarBitmap, GainsASecondPlaneOfItsOwnSizeAndShowsTheFirst) {
    const Ref<PPlanarBitmap> bitmap = MakeBitmap(2, 1, {1, 2});
    bitmap->AddPlane(*MakeBitmap(1, 2, {5}));
    EXPECT_EQ(bitmap->BytesPerPixel(), 1);
    bitmap->AddPlane(*MakeBitmap(2, 1, {5}));
    bitmap->AddPlane(*MakeBitmap(2, 1, {8, 9}));
    EXPECT_EQ(PixelsOf(*bitmap), (ByteBuffer{1, 8, 2, 9}));

    MemoryScreen screen{4, 2};
    bitmap->View(&screen);
    EXPECT_THAT(screen.Pixels(), testing::ElementsAre(1, 2, 0, 0, 0, 0, 0, 0));
    bitmap->View(&screen, true);
    EXPECT_THAT(screen.Pixels(), testing::ElementsAre(1, 1, 2, 2, 1, 1, 2, 2));
}

}  // namespace
