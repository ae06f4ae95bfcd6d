#include <gmock/gmock.h>

#include <tuple>

#include "columns/column_routines.h"
#include "columns/texture_slots.h"
#include "imaging/colour/color_tables.h"
#include "landscape/stretch.h"
#include "support/stretch_rig.h"
#include "support/terrain.h"

namespace {

using testing::ElementsAre;
using enum ColumnDrawer;

constexpr int kAlongX = 7;  // an octant whose minor axis is y
constexpr int kAlongY = 6;

class Columns : public testing::Test, public StretchRig {
protected:
    Columns() {
        VoxelState = {};
        ColumnTextureSlots = {};
        Average50 = mix.Get();
    }
    ~Columns() override { Average50 = nullptr; }

    // Calls a drawer on one cell with a level ray, half a step above `rayAltitude`, whose rows are one step apart.
    int Draw(ColumnDrawer drawer, int octant, int x, int y, int rayAltitude = 0, int level = 0) {
        const PVoxelRenderState before = VoxelState;
        Aim(octant, 0);
        ray = {.RayHeight = rayAltitude * kStep + kStep / 2, .RowHeight = kStep, .ScreenOffset = kBottom};
        Bind(x, y, 1, level);
        VoxelState.SpanPrimed = before.SpanPrimed;
        VoxelState.PrevSampleHeight = before.PrevSampleHeight;
        VoxelState.PrevRowHeight = before.PrevRowHeight;
        VoxelState.PrevSampleColour = before.PrevSampleColour;
        ColumnSpanRoutine = ColumnRoutineFor(octant, drawer, ColumnVariant::kFull);
        return ColumnRoutineFor(octant, ColumnStepper::kVoxel)();
    }

    static void Prime(int colour, int altitude, int rowHeight = kStep) {
        VoxelState.SpanPrimed = true;
        VoxelState.PrevSampleColour = static_cast<std::uint8_t>(colour);
        VoxelState.PrevSampleHeight = altitude * kStep;
        VoxelState.PrevRowHeight = rowHeight;
    }

    static double Top() { return VoxelState.TerrainHeight.Units() / double{kStep}; }
    static int At(double cells) { return static_cast<int>(cells * kOneCell); }

    // Draws random stretches with this set and with the landscape renderer's routines, in every octant and variant.
    void ExpectSameAsRenderer(ColumnStepper stepper, ColumnDrawer drawer, int spanBits, int levels, bool alongX = true,
                              bool alongY = true) {
        for (int trial = 0; trial < 8 * 4 * 12; ++trial) {
            const int octant = trial % 8;
            const auto variant = static_cast<ColumnVariant>(trial / 8 % 4);
            if (!(MovesAlongX(octant) ? alongX : alongY)) continue;
            const int level = trial / 32 % levels;
            const int x = At(40) + static_cast<int>(random() % At(48));
            const int y = At(40) + static_cast<int>(random() % At(48));
            const bool flat = stepper == ColumnStepper::kFlat;
            Aim(octant, static_cast<int>(random() % 65536));
            RandomiseRay(random);
            if (flat) ray.RayHeight -= 24 * kStep;
            StretchRig reference = *this;

            const int mode = octant | spanBits | (trial & 8 ? kSpanDepth : 0) | (trial & 16 ? kSpanHalfResolution : 0);
            reference.Bind(x >> level, y >> level, 36 >> level, level);
            VoxelState.BlendTable = mix->Entries();
            VoxelState.TextureTable = entries.data();
            const bool reachesTop =
                StretchRoutineFor(octant | (flat ? 0 : kStepperVoxels), mode, kHeightShift)(VoxelState);

            Bind(x, y, 36 >> level, level);
            ColumnSpanRoutine = ColumnRoutineFor(octant, drawer, variant);
            ASSERT_EQ(ColumnRoutineFor(octant, stepper)(), int{reachesTop}) << trial;
            ASSERT_EQ(pixels, reference.pixels) << trial;
            ASSERT_TRUE(reachesTop || RayState() == reference.RayState()) << trial;
            for (int offset = 0; offset <= kBottom; offset += kPitch) {
                ASSERT_EQ(depths[offset], reference.depths[offset / 4]) << trial;
                ASSERT_EQ(depths[offset + 1], depths[offset]) << trial;
            }
        }
    }

    // Every texel of strip u is u, or every texel of row r is r.
    void UseTexture(bool showStrips) {
        for (int index = 0; index < 0x10000; ++index) texture[index] = showStrips ? index / 256 : index % 256;
        ColumnTextureSlots.fill({.texels = texture.data()});
    }

    std::mt19937 random{2};
    std::vector<std::uint8_t> texture = RandomBytes(random, 0x10000);
    TextureBlock entries;
    Ref<PColorLut> mix = MakeMixTable([](int first, int second) { return first + 2 * second; });
};

TEST_F(Columns, EveryOctantHasThirtyFiveRoutines) {
    for (int octant = 0; octant < kOctantCount; ++octant) {
        for (int position = 0; position < 35; ++position) EXPECT_NE(ColumnRoutineAt(octant, position), nullptr);
        EXPECT_EQ(ColumnRoutineAt(octant, 35), nullptr);
        EXPECT_EQ(ColumnRoutineAt(octant, 24), ColumnRoutineFor(octant, kTexturedAltitude, ColumnVariant::kHalf));
        EXPECT_EQ(ColumnRoutineAt(octant + 8, 2), ColumnRoutineFor(octant, ColumnStepper::kVoxelTwoCell));
    }
}

TEST_F(Columns, SolidColumnsMatchTheRenderer) {
    Randomise(random);
    ExpectSameAsRenderer(ColumnStepper::kVoxel, kSolid, 0, 4);
    ExpectSameAsRenderer(ColumnStepper::kFlat, kSolid, 0, 4);
}

TEST_F(Columns, TexturedColumnsMatchTheRenderer) {
    Randomise(random);
    for (int code = 0; code < kTextureSlots; ++code) {
        const bool best = code % 3 == 0;
        const std::uint8_t* texels = code == 7 ? nullptr : texture.data();
        entries[code] = {texels, 11u * code, 5u * code | (best ? kBestTexturingFlag : 0)};
        ColumnTextureSlots[code] = {texels, best, false, 5 * code, 11 * code, 11 * code};
    }
    ExpectSameAsRenderer(ColumnStepper::kVoxel, kTextured, kSpanTextured, 1);
}

TEST_F(Columns, MixedColumnsMatchTheRendererWhereNothingSlopes) {
    mix = MakeMixTable([](int first, int second) { return first * second + first + second; });
    Average50 = mix.Get();
    for (const bool alongX : {true, false}) {
        for (int major = 0; major < 128; ++major) {
            const int altitude = 20 + static_cast<int>(random() % 12);
            for (int minor = 0; minor < 128; ++minor) {
                SetCell(alongX ? major : minor, alongX ? minor : major, 16 + random() % 240, altitude);
            }
        }
        for (const ColumnDrawer drawer : {kInterpolated, kInterpolatedAltitude, kTexturedBlended,
                                          kTexturedInterpolatedSameSlotAltitude, kTexturedInterpolatedAltitude}) {
            ExpectSameAsRenderer(ColumnStepper::kVoxel, drawer, kSpanInterpolated, 1, alongX, !alongX);
        }
    }
}

TEST_F(Columns, TheTwoCellStepperDrawsTheCellBeforeTheMinorMoveOnlyWithTheOneAfter) {
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {60, 60, 60, 60}}, {3, {50, 50, 51, 60}}, {1, {50, 50, 60, 60}}};
    for (const int octant : {kAlongX, kAlongY}) {
        for (const auto& [afterMove, colours] : cases) {
            SetCell(10, 10, 50, 2);
            SetCell(octant == kAlongX ? 10 : 11, octant == kAlongX ? 11 : 10, 51, afterMove);
            SetCell(11, 11, 60, 4);
            Aim(octant, At(0.75));
            ray = {.RayHeight = kStep / 2, .RowHeight = kStep, .ScreenOffset = kBottom};
            Bind(At(10.5) - 0x4000, At(10.5) - 0x4000, 2);
            ColumnSpanRoutine = ColumnRoutineFor(octant, kSolid, ColumnVariant::kFull);
            EXPECT_EQ(ColumnRoutineFor(octant, ColumnStepper::kVoxelTwoCell)(), 0);
            EXPECT_EQ(Painted(), colours) << octant << " " << afterMove;
            EXPECT_EQ(VoxelState.TileX + VoxelState.TileY, At(20.5 + 3.5));
            EXPECT_EQ(VoxelState.SampleCount, 0);
        }
    }
}

TEST_F(Columns, BandsMixTheCellFirstAndSplitAtTheMidpoint) {
    SetCell(10, 9, 20, 6);
    SetCell(10, 10, 30, 6);
    const auto drawAfter = [&](int altitude, double y, int rowHeight = kStep) {
        Prime(40, altitude, rowHeight);
        Draw(kInterpolated, kAlongX, At(10), At(y), 2);
        return Painted();
    };
    EXPECT_THAT(drawAfter(2, 10.49), ElementsAre(150, 150, 70, 70));
    EXPECT_THAT(drawAfter(2, 10.5), ElementsAre(110, 110, 30, 30));
    EXPECT_THAT(drawAfter(10, 10.5), ElementsAre(110, 110, 110, 110, 110, 110));
    EXPECT_THAT(drawAfter(2, 10.5, kStep - 1), ElementsAre(30, 30, 30, 30));
    EXPECT_EQ(VoxelState.PrevSampleColour, 30);
    Average50 = nullptr;
    EXPECT_THAT(drawAfter(2, 10.25), ElementsAre(30, 30, 30, 30));
}

TEST_F(Columns, TopsSlopeTowardsALowerNeighbour) {
    struct Case {
        ColumnDrawer drawer;
        int colour, previousColour, previous, next;
        double fraction, top;
    };
    const Case cases[] = {
        {kInterpolatedAltitude, 30, 30, 30, 0, 0.25, 32.5},
        {kInterpolatedAltitude, 30, 30, 40, 32, 0.75, 34},
        {kInterpolatedAltitude, 30, 30, 30, 0, 0, 40},
        {kInterpolatedAltitude, 30, 30, 50, 50, 0.5, 40},
        {kInterpolated, 30, 30, 30, 0, 0.5, 40},
        {kTexturedBlended, 30, 30, 30, 0, 0.5, 35},
        {kTexturedBlended, 3, 3, 30, 0, 0.5, 40},
        {kTexturedAltitude, 30, 30, 30, 0, 0.5, 35},
        {kTexturedAltitude, 4, 30, 30, 0, 0.5, 35},
        {kTexturedInterpolatedAltitude, 3, 30, 30, 0, 0.5, 35},
        {kTexturedInterpolatedAltitude, 4, 4, 30, 0, 0.5, 40},
        {kTexturedInterpolatedSameSlotAltitude, 3, 3, 30, 0, 0.5, 35},
        {kTexturedInterpolatedSameSlotAltitude, 3, 5, 30, 0, 0.5, 40},
        {kTexturedInterpolatedSameSlotAltitude, 3, 3, 40, 32, 0.75, 34},
        {kTexturedInterpolatedSameSlotAltitude, 4, 4, 30, 0, 0.5, 40},
    };
    for (const Case& c : cases) {
        SetCell(10, 9, c.previousColour, c.previous);
        SetCell(10, 10, c.colour, 40);
        SetCell(10, 11, 99, c.next);
        Draw(c.drawer, kAlongX, At(10), At(10 + c.fraction));
        EXPECT_EQ(Top(), c.top) << &c - cases;
        EXPECT_EQ(VoxelState.PrevSampleHeight, VoxelState.TerrainHeight);

        // Turned through a right angle, the textures of the other parity slope.
        const auto turned = [](int colour) { return colour < kTextureSlots ? colour + 1 : colour; };
        SetCell(9, 10, turned(c.previousColour), c.previous);
        SetCell(10, 10, turned(c.colour), 40);
        SetCell(11, 10, 99, c.next);
        Draw(c.drawer, kAlongY, At(10 + c.fraction), At(10));
        EXPECT_EQ(Top(), c.top) << &c - cases;
    }
}

TEST_F(Columns, ATopLoweredBelowTheRayPaintsOnlyTexturesAndUnmixedColours) {
    const std::tuple<ColumnDrawer, int, std::size_t> cases[] = {{kInterpolatedAltitude, 30, 0},
                                                                {kTexturedInterpolatedAltitude, 30, 0},
                                                                {kTexturedInterpolatedAltitude, 3, 1},
                                                                {kTexturedAltitude, 30, 1}};
    for (const auto& [drawer, colour, rows] : cases) {
        SetCell(10, 10, colour, 40);
        Draw(drawer, kAlongX, At(10), At(10.5), 30);
        EXPECT_EQ(Painted().size(), rows);
        EXPECT_EQ(VoxelState.PrevSampleColour, colour);
    }
}

TEST_F(Columns, BorderCellsKeepTheirHeight) {
    struct Case {
        ColumnDrawer drawer;
        int octant, level;
        std::vector<int> sloped, kept;  // cell numbers
    };
    const Case cases[] = {
        {kInterpolatedAltitude, kAlongX, 0, {193, 16191}, {192, 16192}},
        {kInterpolatedAltitude, kAlongY, 0, {1, 127, 255}, {0, 128}},
        {kTexturedBlended, kAlongX, 0, {257, 15997}, {256, 15998}},
        {kTexturedBlended, kAlongY, 0, {2, 127, 128, 254}, {0, 1, 255, 256}},
    };
    for (const Case& c : cases) {
        const auto topOf = [&](int cell) {
            std::ranges::fill(cells, 0);
            const int column = cell % 128, row = cell / 128;
            SetCell(column, row, 30, 40);
            Draw(c.drawer, c.octant, At(column + 0.5), At(row + 0.5));
            return Top();
        };
        for (const int cell : c.sloped) EXPECT_EQ(topOf(cell), 20) << cell;
        for (const int cell : c.kept) EXPECT_EQ(topOf(cell), 40) << cell;
    }
}

TEST_F(Columns, NeighboursOutsideTheLevelAreNotLower) {
    SetCell(126, 10, 30, 40);
    SetCell(127, 10, 30, 40);
    Draw(kInterpolatedAltitude, kAlongY, At(127.5), At(10));
    EXPECT_EQ(Top(), 40);

    SetCell(10, 62, 30, 40);
    SetCell(10, 63, 30, 40);
    Draw(kTexturedBlended, kAlongX, At(20), At(127.5), 0, 1);
    EXPECT_EQ(Top(), 40);
}

TEST_F(Columns, FineAltitudeScalesStillSlope) {
    SetCell(10, 10, 30, 40);
    Bind(At(10), At(10.5), 1);
    VoxelState.HeightShift = 12;
    VoxelState.HeightShiftLow = -4;
    ray.RowHeight = kStep;
    ColumnSpanRoutine = ColumnRoutineFor(kAlongX, kInterpolatedAltitude, ColumnVariant::kFull);
    ColumnRoutineFor(kAlongX, ColumnStepper::kVoxel)();
    EXPECT_EQ(VoxelState.TerrainHeight.Units(), 20 << 12);
}

TEST_F(Columns, TheStripFollowsParityOrBestTexturing) {
    UseTexture(true);
    ColumnTextureSlots[4].hShift = 3;
    ColumnTextureSlots[6] = {.texels = texture.data(), .bestTexturing = true, .hShift = 3, .hShiftAlt = 100};
    struct Case {
        ColumnDrawer drawer;
        int code, octant, level, row, strip;
    };
    const Case cases[] = {
        {kTextured, 4, kAlongX, 0, 20, 14},          {kTextured, 5, kAlongY, 0, 20, 40},
        {kTextured, 4, kAlongX, 1, 20, 12},          {kTextured, 5, kAlongX, 1, 100, 72},
        {kTextured, 6, kAlongX, 0, 20, 140},         {kTextured, 6, kAlongY, 0, 20, 14},
        {kTexturedAltitude, 6, kAlongX, 0, 20, 140}, {kTexturedAltitude, 6, kAlongX, 0, 1, 14},
        {kTexturedBlended, 6, kAlongX, 0, 1, 102},
    };
    for (const Case& c : cases) {
        SetCell(5 >> c.level, c.row >> c.level, c.code, 1);
        Draw(c.drawer, c.octant, At(5.5), At(c.row), 0, c.level);
        EXPECT_THAT(Painted(), ElementsAre(c.strip)) << &c - cases;
    }
}

TEST_F(Columns, TexelRowsCountDownAndTheLastIsRemembered) {
    UseTexture(false);
    ColumnTextureSlots[4].vShift = 55;
    SetCell(10, 10, 4, 153);
    Draw(kTextured, kAlongX, At(10), At(10), 150);
    EXPECT_THAT(Painted(), ElementsAre(49, 48, 47));
    EXPECT_EQ(VoxelState.SampleColour, 47);
    EXPECT_FALSE(VoxelState.SpanPrimed);

    Draw(kTexturedBlended, kAlongX, At(20), At(20), 150, 1);
    EXPECT_THAT(Painted(), ElementsAre(24, 24, 23));
    EXPECT_EQ(VoxelState.PrevSampleColour, 23);

    Prime(77, 0);
    EXPECT_EQ(Draw(kTexturedBlended, kAlongX, At(10), At(10), 0), 1);
    EXPECT_EQ(VoxelState.PrevSampleColour, 77);
}

TEST_F(Columns, AMirroredSlotRunsBackwardsInsideItsTexture) {
    const auto tile = MakeRef<PTexturedVoxelTile>();
    tile->SetBitmap(MakeVoxelPage([](int, int) { return Voxel{0, 1}; }));
    const auto strips = MakePicture(256, 256, [](int, int row) { return row; });
    tile->SetSlot(0, {.bitmap = strips, .bestTexturing = true, .mirror = true});
    for (const auto& [drawer, x, strip] :
         {std::tuple{kTextured, 0.0, 255}, {kTextured, 127.5, 0}, {kTexturedBlended, 127.5, 255}}) {
        BindColumnTextures(*tile, 0, drawer);
        SetCell(static_cast<int>(x), 10, 0, 1);
        Draw(drawer, kAlongY, At(x), At(10));
        EXPECT_THAT(Painted(), ElementsAre(strip));
    }
}

}  // namespace
