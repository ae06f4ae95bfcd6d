#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "imaging/blit/sprite_blit.h"
#include "imaging/render_flags.h"
#include "platform/display/memory_screen.h"
#include "raster/clipper.h"
#include "raster/projection.h"
#include "raster/render_list.h"

namespace {

using namespace RenderFlags;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kOne = 1 << kRasterFractionBits;

std::vector<std::uint8_t> TableOf(int rows, int (*entry)(int row, int column)) {
    std::vector<std::uint8_t> table(rows * 256);
    for (int i = 0; i < rows * 256; ++i) table[i] = static_cast<std::uint8_t>(entry(i / 256, i % 256));
    return table;
}

class Rasterizer : public testing::Test {
protected:
    Rasterizer() {
        ViewportState = {kWidth, kHeight, kWidth, kWidth / 2, kHeight / 2, 32, -32, 1.0f / 32, kDepthUnit / 32};
        ViewportState.NearDepth = static_cast<int>(ViewportState.DepthScale);
        ViewportState.FarDepth = 1 << 30;
        ScreenBase = screen.Lock();
        RenderCommandBuffer.Reset();
    }

    static ClipVertex At(int x, int y, int attribute = 0, int depth = 0) {
        return {{.x = x, .y = y, .depth = depth, .attribute = attribute * kOne}, {0, 0, 1}};
    }

    // Adds one to every pixel that it covers.
    RasterState Counting() const { return {.flags = kGouraud | kAdditive, .shades = increment_.data()}; }

    void Draw(const RasterState& state, const std::vector<ClipTriangle>& triangles,
              void (*add)(const ClipTriangle&, std::uint32_t) = AddOnScreen) {
        RenderCommandBuffer.Reset();
        RenderCommandBuffer.SetState(state);
        for (const ClipTriangle& triangle : triangles) add(triangle, state.flags);
        RenderCommandBuffer.End();
        ExecuteRenderList(0);
    }

    int CountOf(int colour) { return static_cast<int>(std::ranges::count(screen.Pixels(), colour)); }

    MemoryScreen screen{kWidth, kHeight};

private:
    static void AddOnScreen(const ClipTriangle& triangle, std::uint32_t flags) {
        ClipTriangleToScreen(triangle, flags);
    }

    const std::vector<std::uint8_t> increment_ = TableOf(64, [](int, int behind) { return behind + 1; });
};

TEST_F(Rasterizer, FansOfEitherWindingCoverEachPixelExactlyOnceHoweverFarTheyReach) {
    std::mt19937 random{7};
    for (int round = 0; round < 200; ++round) {
        const int reach = round % 4 == 0 ? 0 : 1 << (round % 27);
        const auto beyond = [&] { return reach / 2 + static_cast<int>(random() % (reach / 2 + 1)); };
        const ClipVertex hub = At(1 + static_cast<int>(random() % 60), 1 + static_cast<int>(random() % 44));
        const ClipVertex rim[] = {At(-beyond(), -beyond()), At(kWidth + beyond(), -beyond()),
                                  At(kWidth + beyond(), kHeight + beyond()), At(-beyond(), kHeight + beyond())};
        screen.Clear();
        Draw(Counting(), {{hub, rim[0], rim[1]}, {rim[2], rim[1], hub}, {hub, rim[2], rim[3]}, {rim[0], rim[3], hub}});
        ASSERT_EQ(CountOf(1), kWidth * kHeight) << round;
    }
}

TEST_F(Rasterizer, ASquareEndsBeforeItsRightAndBottomEdgesAndALineDrawsNothing) {
    Draw(Counting(),
         {{At(2, 3), At(6, 3), At(6, 7)}, {At(2, 3), At(6, 7), At(2, 7)}, {At(9, 9), At(20, 20), At(30, 30)}});
    EXPECT_EQ(CountOf(1), 16);
    EXPECT_EQ(screen.At(2, 3), 1);
    EXPECT_EQ(screen.At(5, 6), 1);
}

TEST_F(Rasterizer, OnlyTrianglesWithAreaOnTheScreenAreRecorded) {
    const struct {
        ClipTriangle triangle;
        std::size_t recorded;
    } cases[] = {
        {{At(2, 3), At(6, 3), At(6, 7)}, 1},
        {{At(2, 3), At(6, 7), At(6, 3)}, 1},  // seen from behind
        {{At(2, 3), At(6, 7), At(10, 11)}, 0},
        {{At(5, 5), At(9, 1), At(5, 5)}, 0},
    };
    for (const auto& [triangle, recorded] : cases) {
        RenderCommandBuffer.Reset();
        EmitTriangle(triangle, 0, 0);
        EXPECT_EQ(RenderCommandBuffer.TriangleCount(), recorded) << triangle[2].x << ", " << triangle[2].y;
    }
}

TEST_F(Rasterizer, EachStyleTakesItsColourFromItsOwnSource) {
    const auto shades = TableOf(64, [](int row, int column) { return 2 * row + column + 1; });
    const auto mix = TableOf(256, [](int source, int behind) { return 2 * source + behind; });
    const std::uint8_t plain[] = {40}, keyed[] = {kTransparentColour}, raised[] = {40, 147 + 8};
    constexpr int kBehind = 7;

    const struct {
        RasterState state;
        int attribute;
        int expected;
    } cases[] = {
        {{0}, 200, 200},
        {{kLit}, 200, 200},
        {{kGouraud, shades.data()}, 10, 11},
        {{kGouraud, shades.data()}, 200, 64},  // the shade is clamped
        {{kGouraud}, 10, kBehind},             // no table, so no colour
        {{kGouraud | kAdditive, shades.data()}, 10, 28},
        {{kBlendRamp | kTextured | kAdditive, shades.data(), mix.data()}, 10, 29},
        {{kTextured, nullptr, nullptr, {plain}}, 10, 40},
        {{kTextured}, 10, kBehind},
        {{kTextured | kLit, shades.data(), nullptr, {plain}}, 10, 61},
        {{kTextured | kGouraud, nullptr, nullptr, {plain}}, 10, 40},
        {{kTextured | kGouraud | kBump, shades.data(), nullptr, {raised, 2}}, 10, 65},
        {{kTextured | kGouraud | kBump, shades.data(), nullptr, {plain}}, 10, 61},
        {{kTextured, nullptr, nullptr, {keyed}}, 10, kTransparentColour},
        {{kTextured | kLit | kColourKey, shades.data(), nullptr, {keyed}}, 10, kBehind},
    };
    for (const auto& [state, attribute, expected] : cases) {
        screen.At(1, 1) = kBehind;
        Draw(state, {{At(0, 0, attribute), At(9, 0, attribute), At(0, 9, attribute)}});
        EXPECT_EQ(screen.At(1, 1), expected) << "flags " << state.flags;
    }
}

TEST_F(Rasterizer, TexelsWrapInBothDirectionsAndSurviveClipping) {
    const std::uint8_t texels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto corner = [](int x, int y) { return ClipVertex{{x, y, 0, (x - 20) * kOne, (y - 20) * kOne}}; };
    Draw({kTextured, nullptr, nullptr, {texels, 1, 2, 3, 1}}, {{corner(-99, -99), corner(500, -99), corner(-99, 500)}});
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(screen.At(x, y), texels[y % 2 * 4 + x % 4]) << x << ", " << y;
    }
}

TEST_F(Rasterizer, DepthsAreTestedButNeverWritten) {
    constexpr int kLandscape = 8'000'000;
    std::ranges::fill(screen.Depths(), kLandscape);
    const ClipTriangle receding{At(0, 0, 9, 0), At(64, 0, 9, 2 * kLandscape), At(0, 48, 9, 0)};
    const ClipTriangle behind{At(0, 0, 9, kLandscape + 1), At(64, 0, 9, kLandscape + 1), At(0, 48, 9, kLandscape + 1)};

    Draw({kConstantDepthTest}, {behind});
    EXPECT_EQ(CountOf(9), 0);

    Draw({kInterpolatedDepthTest | kConstantDepthTest}, {receding});
    EXPECT_EQ(screen.At(31, 0), 9);
    EXPECT_EQ(screen.At(32, 0), 0);

    Draw({kConstantDepthTest}, {receding});
    EXPECT_EQ(screen.At(60, 0), 9);
    EXPECT_EQ(std::ranges::count(screen.Depths(), kLandscape), std::ssize(screen.Depths()));
}

TEST_F(Rasterizer, PointsRoundToTheNearerOrEvenColumnAndSaturateFarOffTheScreen) {
    constexpr float kOnePixelPerUnit = 32;  // the depth at which a unit across is a pixel
    constexpr int kCentre = kWidth / 2;
    constexpr int kLimit = 1 << 30;
    const std::pair<float, int> toNearest[] = {{2.4f, 34},
                                               {2.5f, 34},
                                               {3.5f, 36},
                                               {-2.5f, 30},
                                               {-2.6f, 29},
                                               {1e20f, kLimit + kCentre},
                                               {-1e20f, kCentre - kLimit},
                                               {std::numeric_limits<float>::quiet_NaN(), kCentre}};
    for (const auto& [across, column] : toNearest) {
        EXPECT_EQ(ProjectVertex({across, 0, kOnePixelPerUnit}, Rounding::kToNearest).x, column) << across;
    }
    EXPECT_EQ(ProjectVertex({-2.6f, 0, kOnePixelPerUnit}, Rounding::kTowardZero).x, 30);
    EXPECT_EQ(ProjectVertex({1e20f, 0, kOnePixelPerUnit}, Rounding::kTowardZero).x, kLimit + kCentre);
}

TEST_F(Rasterizer, AFloorThatPassesBehindTheEyeIsCutAtTheNearPlaneAndTexturedInPerspective) {
    std::uint8_t texels[256];
    for (int i = 0; i < 256; ++i) texels[i] = static_cast<std::uint8_t>(i);
    const auto corner = [](float x, int z) {
        ClipVertex vertex = ProjectVertex({x, -10, static_cast<float>(z)}, Rounding::kToNearest).WithAttribute(0);
        vertex.u = z * kOne;
        return vertex;
    };
    Draw({kTextured | kPerspective, nullptr, nullptr, {texels, 1, 8, 255, 0}},
         {{corner(0, 160), corner(900, -50), corner(-900, -50)}}, ClipTriangleToNearPlane);

    EXPECT_EQ(screen.At(kWidth / 2, kHeight / 2 + 1), 0);
    for (int below = 4; below < kHeight / 2; ++below) {
        EXPECT_NEAR(screen.At(kWidth / 2, kHeight / 2 + below), 320 / (below + 0.5), 1.5) << below;
    }
}

TEST_F(Rasterizer, ARunOfCommandsStopsAtItsEndMarkAndOutlivesTheListsGrowth) {
    RenderCommandBuffer.SetState(Counting());
    RenderCommandBuffer.AddTriangle({At(0, 0), At(4, 0), At(0, 4)}, 0);
    RenderCommandBuffer.End();
    for (int i = 0; i < 5000; ++i) {
        RenderCommandBuffer.SetState({});
        RenderCommandBuffer.AddTriangle({At(0, 0, 99), At(4, 0), At(0, 4)}, 0);
    }
    ExecuteRenderList(0);
    EXPECT_EQ(screen.At(0, 0), 1);
}

}  // namespace
