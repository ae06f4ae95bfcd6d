#include <gtest/gtest.h>

#include "core/bytes.h"
#include "imaging/colour/blend_table.h"
#include "imaging/colour/color_tables.h"
#include "imaging/shader.h"
#include "platform/display/memory_screen.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"
#include "support/test_images.h"

namespace {

TEST(Palette, NearestColourWeighsBrightnessAndPrefersTheLowerIndex) {
    const Ref<PPalette> palette = CreatePalette();
    palette->SetColours({{Grey(90), Grey(110), {110, 96, 100}, Grey(100)}});
    EXPECT_EQ(palette->NearestColour(Grey(100), 0, 255), 3);
    EXPECT_EQ(palette->NearestColour(Grey(100), 0, 2), 2);  // 18 away by hue, against 40 by brightness
    EXPECT_EQ(palette->NearestColour(Grey(100), 0, 1), 0);
    EXPECT_EQ(palette->NearestColour(Grey(100), 3, 2), 0);
    EXPECT_EQ(MakeGreyPalette()->Nearest565(0x8410), 128);
}

TEST(RemappingPalette, SurvivesItsFileAndAnswersRangesByWayOfTheNearestEntry) {
    const TempDirectory directory;
    {
        const Ref<PRemappingPalette> made = MakeColourCube();
        made->SetName("cube");
        ASSERT_TRUE(made->Save());
    }
    const Ref<PRemappingPalette> cube = FindRemappingPalette("cube");
    ASSERT_TRUE(cube);
    for (int index = 0; index < kPaletteSize; ++index) {
        const Colour colour = cube->ColourAt(index);
        ASSERT_EQ(cube->Nearest(colour), index);
        ASSERT_EQ(cube->NearestInRange(colour, 16, 255), cube->NearestColour(colour, 16, 255));
        ASSERT_EQ(cube->NearestInRange(colour, 0, 99), cube->NearestColour(colour, 0, 99));
    }
}

TEST(RemappingPalette, StopsBeingCurrentOrATargetWhenItIsDestroyed) {
    Ref<PRemappingPalette> palette = PRemappingPalette::Class.Create();
    const Ref<PColorLut> table = CreateColorLut();
    SetCurrentPalette(palette.Get());
    ASSERT_EQ(table->TargetPalette(), CurrentRemap());
    ASSERT_EQ(CurrentPaletteTarget.Palette(), palette.Get());

    palette.Reset();
    EXPECT_FALSE(CurrentRemap() || table->TargetPalette() || CurrentPaletteTarget.Palette());
}

TEST(Palette, WithoutAFileIsNotFound) {
    const TempDirectory directory;
    const ConsoleCapture console;
    EXPECT_FALSE(FindPalette("material"));
    EXPECT_EQ(console.Err(), "PPalette resource 'material' not found\n");
}

TEST(Palette, SwatchesArePickedWhereTheyAreDrawn) {
    MemoryScreen screen{70, 48};
    const Ref<PPalette> palette = MakeGreyPalette();
    ASSERT_TRUE(palette->Render(&screen, nullptr));
    const ViewItem item = palette->Pick(&screen, nullptr, 5, 7);
    EXPECT_EQ(item.index, 18);
    EXPECT_EQ(screen.At(5, 7), 18);
    const ViewBox box = palette->PickBounds(&screen, item);
    EXPECT_EQ(std::tuple(box.x0, box.y0, box.x1, box.y1), std::tuple(4, 6, 7, 8));
}

TEST(ColorLut, EachOperationGivesItsSumOnAGreyPalette) {
    using enum LutOperation;
    const Ref<PPalette> greys = MakeGreyPalette();
    const struct {
        LutOperation operation;
        int row, column, entry;
    } cases[] = {
        // Over 32 columns the colour ramp is 64 + 4 * column and the weight column / 32.
        {kAdd, 100, 20, 120},
        {kAdd, 250, 20, 255},
        {kSubtract, 5, 20, 15},
        {kSubtract, 20, 5, 0},
        {kMultiply, 200, 30, 23},
        {kAverage, 100, 21, 60},
        {kAddRamp, 10, 8, 106},
        {kSubtractRamp, 200, 8, 104},
        {kModulateRamp, 200, 8, 75},
        {kAverageRamp, 10, 8, 53},
        {kWeightedRamp, 200, 8, 174},
        {kAlphaMix, 153, 31, 171},
        {kLinearRampUp, 200, 4, 100},
        {kLinearRampUp, 200, 16, 200},
        {kLinearRampUp, 200, 28, 100},
        {kLinearRampDown, 200, 8, 50},
        {kLinearRampDown, 200, 20, 50},
        {kAverageCC, 5, 30, 30},
        {kAverageCC, 200, 5, 200},
        {kAverageCC, 3, 9, 9},
        {kAverageCC, 100, 20, 60},
        {kLuminanceSwap, 32, 31, 192},
        {kLuminanceSwap, 80, 31, 248},
        {kLuminanceSwap, 184, 31, 236},
        {kLuminanceSwap, 208, 31, 204},
        // The model is greys 128 ... 131, eight columns each, from the right.
        {kFromModel, 100, 31, 100},
        {kFromModel, 100, 19, 102},
        {kFromModel, 100, 0, 104},
        {kNone, 100, 20, 0},
    };
    for (const auto& [operation, row, column, entry] : cases) {
        const Ref<PColorLut> table = CreateColorLut();
        table->SetIndexBits(8, 5);
        table->SetTargetPalette(greys.Get());
        table->recipe = {operation, RampIndex::kColumns, Grey(64), Grey(192), 0, 1, greys, 128, 4};
        table->Build();
        EXPECT_EQ(table->At(row, column), entry) << static_cast<int>(operation) << ": " << row << ", " << column;
    }
}

TEST(ColorLut, IsComputedFromTheRecipeInItsFile) {
    const TempDirectory directory;
    const Ref<PRemappingPalette> cube = MakeColourCube();
    Ref<PColorLut> table = CreateColorLut();
    table->SetIndexBits(1, 8);
    table->recipe = {LutOperation::kAddRamp, RampIndex::kRows, kBlack, {0, 0, 170}};
    table->SetName("bluer");
    ASSERT_TRUE(table->Save());
    table.Reset();

    table = FindColorLut("bluer");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->At(0, 0x40), 0x40);
    EXPECT_EQ(table->At(1, 0x40), 0x41);
}

TEST(ColorTables, AreBuiltByFlagAndKeepTheirPlaceUntilReleased) {
    SetColorTableFlags(ColorTables::kAdder | ColorTables::kAverage25);
    BuildColorTables(kBlack, kBlack, 0, 0);
    ASSERT_TRUE(Adder && Average25 && !Subber);
    const std::uint8_t* entries = Adder->Entries();
    EXPECT_EQ(Adder->At(0xE0, 0x03), 0);

    const Ref<PRemappingPalette> cube = MakeColourCube();
    BuildColorTables(kBlack, kBlack, 0, 0);
    EXPECT_EQ(Adder->Entries(), entries);
    EXPECT_EQ(Adder->At(0xE0, 0x03), 0xE3);
    EXPECT_EQ(Average25->At(0x80, 0), 0x20);
    ReleaseColorTables();
    EXPECT_FALSE(Adder || Average25);
}

TEST(BlendTable, HoldsTheSameShadesBothWaysRound) {
    const Ref<PRemappingPalette> cube = MakeColourCube();
    PBlendTable gold{"gold"};
    gold.Build({{Grey(128), Grey(0)}});
    ASSERT_EQ(FindBlendTable("gold"), &gold);
    EXPECT_EQ(gold.ShadeByColour()->Name(), "gold2");
    EXPECT_EQ(gold.ColourByShade()->At(0x92, kShadeCount - 1), 0x92);
    EXPECT_EQ(gold.ColourByShade()->At(0x92, 0), 0);
    for (int shade = 0; shade < kShadeCount; ++shade) {
        ASSERT_EQ(gold.ColourByShade()->At(0x92, shade), gold.ShadeByColour()->At(shade, 0x92));
    }
}

TEST(Shader, TextureFlagsFollowTheTexture) {
    using namespace RenderFlags;
    PShader shader;
    shader.SetFlags(kTextured | kBump | kAdditive, 0);
    EXPECT_EQ(shader.Flags(), kAdditive);

    shader.SetTexture(MakeBitmap(256, 128, {0}, BitmapKind::kNoPalette, 2).Get());
    EXPECT_EQ(shader.Flags(), kTextured | kBump | kAdditive);
    EXPECT_EQ(std::pair(shader.Log2Width(), shader.Log2Height()), std::pair(8, 7));

    shader.SetTexture(MakeBitmap(1, 1, {0}).Get());
    shader.SetFlags(kBump, kAdditive);
    EXPECT_EQ(shader.Flags(), kTextured);

    shader.SetTexture(MakeCodedBlock(4, 4, 1).Get());
    EXPECT_EQ(shader.Flags(), 0u);
    EXPECT_FALSE(shader.Texture());
}

TEST(Shader, ARecordIsResolvedAsItIsRead) {
    const Ref<PRemappingPalette> cube = MakeColourCube();
    PBlendTable fallback{"default"};
    fallback.Build({{Grey(128)}});
    DefaultBlendTable = &fallback;
    const Ref<PPlanarBitmap> texture = MakeBitmap(8, 8, {0});
    texture->SetName("hull");
    const auto record = [](std::uint32_t index, std::uint32_t flags) {
        ByteWriter out;
        out.UInt32(2).Text("paint").Text("unknown").Text("hull").Text("dents");
        return out.UInt32(index).Write(Colour{255, 0, 0, 9}).UInt32(flags).Data();
    };

    PShader shader;
    const ByteBuffer stored = record(77, 0x101F);
    ByteReader cut{ByteSpan{stored}.first(stored.size() - 1)};
    shader.Read(cut);
    EXPECT_TRUE(shader.Name().IsEmpty());

    ByteReader in{stored};
    shader.Read(in);
    EXPECT_EQ(shader.BlendTable(), &fallback);
    EXPECT_EQ(shader.Texture(), texture.Get());
    PShader copy;
    copy.CopyFrom(shader);
    ByteWriter out;
    copy.Write(out);
    EXPECT_EQ(out.Data(), record(0xE0, 0x17));
}

}  // namespace
