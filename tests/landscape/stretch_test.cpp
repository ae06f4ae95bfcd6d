#include <gmock/gmock.h>

#include <optional>

#include "landscape/stretch.h"
#include "support/stretch_rig.h"
#include "world/terrain/textured_tile.h"

namespace {

using testing::ElementsAre;
constexpr int kStep = StretchRig::kStep;

// A slow and obvious stretch: whole coordinates, real rows and columns, every mode tested at run time.
class Model {
public:
    Model(StretchRig& rig, bool voxels, int mode) : rig_(rig), ray_(rig.ray), voxels_(voxels), mode_(mode) {}

    bool Run() {
        for (int k = 0; k < state_.SampleCount && ray_.ScreenOffset >= 0; ++k) {
            x_ = state_.TileX + k * state_.ColumnStepX;
            y_ = state_.TileY + k * state_.ColumnStepY;
            ray_.RowHeight += ray_.RowHeightDelta;
            ray_.RayHeight += ray_.HeightStep;
            const int top = voxels_ ? Byte(0, 1) << state_.HeightShift : 0;
            if (ray_.RayHeight.Units() >= top) continue;
            const int colour = voxels_ ? Byte(0, 0) : rig_.cells[(y_ >> 16) * 128 + (x_ >> 16)];
            if (voxels_ && mode_ & kSpanTextured && colour < 16) {
                Texture(colour, top);
            } else if (voxels_ && mode_ & kSpanInterpolated) {
                Interpolate(colour, top);
            } else {
                Paint(top, [=] { return colour; });
            }
        }
        return ray_.ScreenOffset < 0;
    }

private:
    struct Previous {
        int top, colour, rowHeight;
    };

    bool AlongX() const { return std::abs(state_.ColumnStepX) == kOneCell; }
    int Byte(int across, int which) const {
        return rig_.cells.at(((y_ >> 16) + (AlongX() ? across : 0)) * 256 + ((x_ >> 16) + (AlongX() ? 0 : across)) * 2 +
                             which);
    }

    void Paint(int limit, auto colour) {
        do {
            if (ray_.ScreenOffset < 0) return;
            rig_.pixels[ray_.ScreenOffset] = colour();
            if (mode_ & kSpanHalfResolution) rig_.pixels[ray_.ScreenOffset + 1] = colour();
            if (mode_ & kSpanDepth) rig_.depths[ray_.ScreenOffset / 4] = ray_.RowHeight.Bits();
            ray_.ScreenOffset -= StretchRig::kPitch;
            ray_.HeightStep += ray_.SlopeDelta;
            ray_.RayHeight += ray_.RowHeight;
        } while (ray_.RayHeight.Units() <= limit);
    }

    void Texture(int code, int top) {
        const PTextureSlot& slot = state_.TextureTable[code];
        const bool best = slot.vShift & 0x100 && !(mode_ & kSpanInterpolated);
        const int place = (best ? AlongX() : code & 1) ? y_ : x_;
        const int line = ((place >> 15) + slot.hShift) & (255 >> state_.Lod);
        Paint(top, [&] {
            const int row = ((254 - (slot.vShift & 255) - (ray_.RayHeight.Units() >> 20)) & 255) >> state_.Lod;
            return slot.texels ? slot.texels[line * 256 + row] : code;
        });
        previous_.reset();
    }

    void Interpolate(int colour, int top) {
        const int minor = AlongX() ? y_ : x_;
        const unsigned major = AlongX() ? (x_ >> 16) * 2 : (y_ >> 16) * 256;
        const bool inverted = (rig_.column.Octant & 2) == 0;
        const unsigned towardsLower = ~static_cast<unsigned>(minor) << 16 | (inverted ? major : ~major & 0xffff);
        bool plain = minor >> 16 == 0;
        if (!plain && Byte(0, 1) > Byte(-1, 1)) {
            top -= static_cast<int>(towardsLower >> (32 - state_.HeightShift)) * (Byte(0, 1) - Byte(-1, 1));
        } else if (!plain && !(plain = minor >> 16 == 127 >> state_.Lod) && Byte(0, 1) > Byte(1, 1)) {
            top -= static_cast<int>(~towardsLower >> (32 - state_.HeightShift)) * (Byte(0, 1) - Byte(1, 1));
        }
        const int rowHeight = ray_.RowHeight.Units();
        const auto previous = std::exchange(previous_, Previous{top, colour, rowHeight});
        if (top < ray_.RayHeight.Units()) return;
        if (plain || !previous || rowHeight - previous->rowHeight > 2 * ray_.SlopeDelta.Units()) {
            return Paint(top, [=] { return colour; });
        }
        const int upper = (minor & 0xffff) < 0x8000 ? state_.BlendTable[Byte(-1, 0) * 256 + colour] : colour;
        Paint((top + previous->top) >> 1, [&] { return state_.BlendTable[previous->colour * 256 + upper]; });
        if (ray_.RayHeight.Units() <= top) Paint(top, [=] { return upper; });
    }

    const PVoxelRenderState state_ = VoxelState;
    StretchRig& rig_;
    PVoxelRay& ray_;
    bool voxels_;
    int mode_;
    int x_ = 0;
    int y_ = 0;
    std::optional<Previous> previous_;
};

int SamplesInside(const PVoxelColumn& column, int x, int y, int lod) {
    const int size = 128 * kOneCell >> lod;
    int count = 0;
    for (; x >= 0 && x < size && y >= 0 && y < size; x += column.StepX, y += column.StepY) ++count;
    return count;
}

TEST(Stretch, EveryRoutineMatchesTheModel) {
    std::mt19937 random{1};
    const auto blends = RandomBytes(random, 0x10000);
    const auto texture = RandomBytes(random, 0x10000);
    TextureBlock slots;
    for (PTextureSlot& slot : slots) slot = {texture.data(), std::uint32_t(random()), std::uint32_t(random())};
    slots[5].texels = nullptr;
    StretchRig actual;
    actual.Randomise(random);
    StretchRig expected = actual;

    int finished = 0;
    int rowsPainted = 0;
    for (int trial = 0; trial < 256 * 24; ++trial) {
        const int mode = trial % 256;
        const bool voxels = trial / 256 % 6 != 0;
        // The game's tiles use the first three, which have routines of their own; the last takes the general one.
        actual.heightShift = std::array{20, 19, 21, 14}[trial / (256 * 6)];
        const int lod = std::array{0, 0, 1, 2, 4, 7}[random() % 6];
        const int x = static_cast<int>(random() % (128 * kOneCell >> lod));
        const int y = static_cast<int>(random() % (128 * kOneCell >> lod));
        actual.Aim(mode % 8, std::array{0, 65535, 0x8000, int(random() % 65536), int(random() % 65536)}[random() % 5]);
        actual.RandomiseRay(random);
        if (!voxels) actual.ray.RayHeight -= 24 * actual.Step();
        expected.column = actual.column;
        expected.ray = actual.ray;
        expected.pixels = actual.pixels;
        expected.depths = actual.depths;

        actual.Bind(x, y, SamplesInside(actual.column, x, y, lod), lod);
        VoxelState.BlendTable = blends.data();
        VoxelState.TextureTable = slots.data();
        const bool reachesTop = Model{expected, voxels, mode}.Run();
        const StretchRoutine routine =
            StretchRoutineFor(mode % 8 | (voxels ? kStepperVoxels : 0), mode, actual.heightShift);
        ASSERT_EQ(routine(VoxelState), reachesTop) << trial;
        ASSERT_EQ(actual.pixels, expected.pixels) << trial;
        ASSERT_EQ(actual.depths, expected.depths) << trial;
        ASSERT_EQ(actual.ray.ScreenOffset, expected.ray.ScreenOffset) << trial;
        ASSERT_TRUE(reachesTop || actual.RayState() == expected.RayState()) << trial;
        finished += reachesTop;
        rowsPainted += static_cast<int>(actual.Painted().size());
    }
    EXPECT_GT(finished, 200);
    EXPECT_GT(rowsPainted, 50000);
}

TEST(Stretch, AVoxelMustRiseAboveTheRayButThenGetsTheRowLevelWithItsTop) {
    StretchRig rig;
    rig.SetCell(10, 10, 50, 4);
    rig.SetCell(11, 10, 51, 6);
    rig.Aim(7, 0);
    rig.ray.RayHeight = 4 * kStep;
    rig.ray.RowHeight = kStep;
    rig.Bind(10 * kOneCell, 10 * kOneCell, 2);
    EXPECT_FALSE(StretchRoutineFor(kStepperVoxels | 7, 7, StretchRig::kHeightShift)(VoxelState));
    EXPECT_THAT(rig.Painted(), ElementsAre(51, 51, 51));
    EXPECT_EQ(rig.ray.RayHeight.Units(), 7 * kStep);
}

TEST(Stretch, InterpolationSlopesAcrossTheRayAndBlendsAlongIt) {
    std::vector<std::uint8_t> blends(0x10000);
    blends[70 * 256 + 51] = 100;   // the neighbour with the voxel
    blends[50 * 256 + 100] = 101;  // the sample before with that
    StretchRig rig;
    for (int row : {9, 10, 11}) rig.SetCell(10, row, 50, 2);
    rig.SetCell(11, 9, 70, 6);
    rig.SetCell(11, 10, 51, 10);
    rig.Aim(7, 0);
    rig.ray.RayHeight = kStep / 2;
    rig.ray.RowHeight = kStep;
    rig.ray.SlopeDelta = rig.ray.RowHeightDelta = 1;
    rig.Bind(10 * kOneCell, 10 * kOneCell + kOneCell / 4, 2);
    VoxelState.BlendTable = blends.data();
    StretchRoutineFor(kStepperVoxels | 7, kSpanInterpolated | 7, StretchRig::kHeightShift)(VoxelState);
    // A quarter of the way from 6 to 10 is 7, and half way from 2 to 7 is 4.5.
    EXPECT_THAT(rig.Painted(), ElementsAre(50, 50, 101, 101, 100, 100, 100));
}

}  // namespace
