#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "imaging/colour/color_tables.h"
#include "landscape/detail_levels.h"
#include "landscape/renderer.h"
#include "landscape/sky.h"
#include "platform/display/memory_screen.h"
#include "scene/camera.h"
#include "scene/render_view.h"
#include "scene/scene_root.h"
#include "support/shapes.h"
#include "support/terrain.h"

namespace {

constexpr int kGround = 30;
constexpr int kPillar = 60;
constexpr int kSky = 200;
constexpr int kStale = 99;
constexpr double kFocalLength = 277;

// A level plain at height 0, with the world's origin at its centre.
class Renderer : public testing::Test {
protected:
    Renderer() {
        AverageCC = brighter.Get();
        SkyX = 0;
        SkyY = 20;
        landscape->skyColour = kSky;
        camera.Position() = {0, 200, 0};
    }
    ~Renderer() override { AverageCC = nullptr; }

    // The sky and the cleared depth follow a frame behind.
    void Draw() {
        renderer.DrawFrame();
        std::ranges::fill(screen.Pixels(), kStale);
        std::ranges::fill(screen.Depths(), 0);
        renderer.DrawFrame();
    }

    PLandscapeCell& CellEastOfOrigin(int tiles) { return landscape->map.At(10 + tiles, 10); }
    double DistanceAt(int x, int y) { return screen.Depths()[(y * 320 + x) / 4] * kFocalLength / (1 << 18); }
    int Count(int colour) { return static_cast<int>(std::ranges::count(screen.Pixels(), colour)); }

    int TopRowOf(int colour, int x) {
        int y = 0;
        while (y < screen.Height() && screen.At(x, y) != colour) ++y;
        return y;
    }

    int MiddleColumnOf(int colour) {
        std::vector<int> columns;
        for (int x = 0; x < screen.Width(); ++x) {
            if (TopRowOf(colour, x) < screen.Height()) columns.push_back(x);
        }
        return columns.empty() ? -1 : columns[columns.size() / 2];
    }

    Ref<PColorLut> brighter = MakeMixTable([](int first, int second) { return std::max(first, second); });
    Ref<PLandscape> landscape = MakeLandscape(20, MakeColouredTile([](int, int) { return Voxel{kGround, 0}; }));
    MemoryScreen screen{320, 240};
    PCamera camera{10, 1000, 20};
    PLandscapeRenderer renderer{camera, landscape.Get(), screen};
};

TEST_F(Renderer, APillarStandsWhereAPinholeCameraSeesIt) {
    // 64 wide and 160 high on a tile raised by 16, around the world point (512, -512).
    CellEastOfOrigin(0).baseAltitude = 2;
    CellEastOfOrigin(0).tile = MakeColouredTile([](int x, int z) {
        return x >= 60 && x < 68 && z >= 60 && z < 68 ? Voxel{kPillar, 40} : Voxel{kGround, 0};
    });
    CellEastOfOrigin(0).tile->SetAltShift(1);

    for (int step = 0; step < 64; ++step) {
        ApplyDetailLevel(renderer, step % 4, step % 8 >= 4);
        const int heading = step * 1024 + step % 3 * 211;
        const double angle = heading * std::numbers::pi / 32768;
        const double ahead = 700 + step * 10;
        const double right = step % 5 * 100 - 200;
        camera.SetAngleY(static_cast<BinAngle>(heading));
        camera.verticalShift = static_cast<float>(step % 3 - 1) * 0.25f;
        camera.Position() = {static_cast<float>(512 - ahead * std::sin(angle) - right * std::cos(angle)), 176,
                             static_cast<float>(-512 - ahead * std::cos(angle) + right * std::sin(angle))};
        Draw();

        const int horizon = 120 + (step % 3 - 1) * 30;
        const int middle = horizon + static_cast<int>(80 * kFocalLength / ahead);
        const auto row = screen.Pixels().subspan(middle * 320, 320);
        const auto left = std::ranges::find(row, kPillar) - row.begin();
        const int centre = static_cast<int>(left + std::ranges::count(row, kPillar) / 2);
        ASSERT_NEAR(centre, 160 + right * kFocalLength / ahead, 3) << step;
        EXPECT_NEAR(TopRowOf(kPillar, centre), horizon, 2) << step;
        EXPECT_NEAR(DistanceAt(centre, middle), ahead - 35, 30) << step;
        EXPECT_EQ(Count(kStale), 0) << step;
        EXPECT_EQ(std::ranges::count(screen.Depths(), 0), 0) << step;
    }
}

TEST_F(Renderer, ARayThatRisesOverTheHighestSummitGoesNoFarther) {
    // A wall 200 high across the view, from 380 to 444 ahead of an eye at 100, and nothing as high beyond it.
    CellEastOfOrigin(0).tile = MakeColouredTile([](int x, int) {
        return x >= 60 && x < 68 ? Voxel{kPillar, 25} : Voxel{kGround, 0};
    });
    ApplyDetailLevel(renderer, 3, false);
    camera.Position() = {100, 100, -512};
    camera.SetAngleY(kQuarterTurn);
    Draw();

    const int nearTop = static_cast<int>(120 - 100 * kFocalLength / 380);
    const int farTop = static_cast<int>(120 - 100 * kFocalLength / 444);
    EXPECT_GE(TopRowOf(kPillar, 160), nearTop);
    EXPECT_LE(TopRowOf(kPillar, 160), farTop);
    EXPECT_EQ(TopRowOf(kSky, 160), 0);
    EXPECT_EQ(Count(kStale), 0);
    const PVoxelRay& ray = renderer.Ray(160);
    EXPECT_EQ(ray.DoneLayer, PVoxelRay::kFinished);
    EXPECT_LT(ray.Distance, renderer.Column(160).LayerLimit[0]);
}

TEST_F(Renderer, AMeshKeepsItsPlaceOnTheGroundAndHidesBehindAHill) {
    // A crate 64 wide stands on a patch 96 wide at (512, -512). A wall 120 high runs along the tile's western edge.
    constexpr int kCrate = 150;
    constexpr int kPatch = 90;
    CellEastOfOrigin(0).tile = MakeColouredTile([](int x, int z) {
        if (x < 4) return Voxel{kPillar, 15};
        return x >= 58 && x < 70 && z >= 58 && z < 70 ? Voxel{kPatch, 0} : Voxel{kGround, 0};
    });
    PSceneRoot root;
    const RenderView view{&root, &camera, &screen};
    const Ref<PMesh> crate = MeshOf({Box({32, 16, 32}, kCrate)});
    crate->Attach(&root);
    crate->Position() = {512, 16, -512};
    crate->SetFlags(RenderFlags::kInterpolatedDepthTest, 0);
    const auto drawFrom = [&](int heading, float distance, float height) {
        camera.SetAngleY(static_cast<BinAngle>(heading));
        camera.Position() = {512 - distance * Sin(heading) + 60 * Cos(heading), height,
                             -512 - distance * Cos(heading) - 60 * Sin(heading)};
        SetupProjection(view);
        Draw();
        const int patchColumn = MiddleColumnOf(kPatch);
        LockRenderTarget(view);
        return patchColumn;
    };

    ApplyDetailLevel(renderer, 3, false);
    for (int heading = 0; heading < kFullTurn; heading += 3072) {
        camera.verticalShift = static_cast<float>(heading % 5) * -0.1f;
        const int patchColumn = drawFrom(heading, 400, 120);
        EXPECT_NEAR(MiddleColumnOf(kCrate), patchColumn, 6) << heading;  // one map cell
        EXPECT_GT(Count(kCrate), 1200) << heading;
        EXPECT_LT(TopRowOf(kCrate, patchColumn), TopRowOf(kPatch, patchColumn)) << heading;
        EXPECT_LT(TopRowOf(kPatch, patchColumn), 240) << "the patch shows in front of the crate at " << heading;
    }
    drawFrom(kQuarterTurn, 800, 120);
    EXPECT_EQ(Count(kCrate), 0);
    drawFrom(kQuarterTurn, 800, 300);
    EXPECT_GT(Count(kCrate), 300);
}

TEST_F(Renderer, ThePlainRecedesThroughAllLayersAndEndsInSky) {
    const std::pair<int, int> reachAndDepthReach[] = {{575, 520}, {780, 580}, {940, 760}, {1080, 800}};
    camera.Position().y = 800;
    for (int level = 0; level < kDetailLevelCount; ++level) {
        ApplyDetailLevel(renderer, level, false);
        Draw();
        const auto rowAt = [](int cells) { return static_cast<int>(120 + 100 * kFocalLength / cells); };
        const auto [reach, depthReach] = reachAndDepthReach[level];
        EXPECT_NEAR(TopRowOf(kGround, 160), rowAt(reach), 2) << level;
        EXPECT_EQ(Count(kGround) + Count(kSky), 320 * 240);
        EXPECT_EQ(screen.Depths()[(rowAt(depthReach) - 2) * 80 + 40], kFarthestDepth);
        for (int y = rowAt(depthReach) + 2; y < 240; ++y) {
            EXPECT_NEAR(DistanceAt(160, y) * (y - 119) / (800 * kFocalLength), 1, 0.02) << level << " " << y;
        }
    }
}

TEST_F(Renderer, EachLayerReadsItsOwnLevelAndDepthCue) {
    const Ref<PTile> tile = CellEastOfOrigin(0).tile;
    std::uint8_t* cells = tile->Bitmap()->Pixels();
    const LayerSettings plan[] = {{300}, {100, 1}, {100, 2}, {100, 2, 1}, {100, 2, 2}, {100, 2, 3}};
    for (int index = 0; index < 6; ++index) {
        const int size = 128 >> plan[index].lod;
        std::uint8_t* level = cells + tile->LevelOffset(plan[index].lod, plan[index].depthCueLevel);
        for (int cell = 0; cell < size * size; ++cell) level[cell / size * 256 + cell % size * 2] = 40 + index;
    }
    renderer.Configure(plan);
    camera.Position().y = 800;
    Draw();
    for (int index = 0; index < 6; ++index) {
        EXPECT_NEAR(TopRowOf(40 + index, 160), 120 + 100 * kFocalLength / (300 + 100 * index), 2) << index;
    }
}

TEST_F(Renderer, OctantsAgreeWithTheStepsAtEveryHeading) {
    for (int heading = 59836 % 61; heading < 65536; heading += 61) {
        camera.SetAngleY(static_cast<BinAngle>(heading));
        renderer.SetupView();
        renderer.AimRays({0, 320});
        for (int index = 0; index < 320; ++index) {
            const PVoxelColumn& column = renderer.Column(index);
            const int octant = column.Octant;
            const int x = XGrows(octant) ? column.StepX : -column.StepX;
            const int y = YGrows(octant) ? column.StepY : -column.StepY;
            const auto [major, minor] = MovesAlongX(octant) ? std::pair{x, y} : std::pair{y, x};
            ASSERT_TRUE(major == kOneCell && minor >= 0 && minor < kOneCell) << heading << " " << index;
        }
    }
}

TEST_F(Renderer, FlatTilesAreDrawnAndTilesWithoutCellsAreCrossed) {
    const auto flat = MakeRef<PFlatTile>();
    flat->SetBitmap(MakePicture(128, 192, [](int, int) { return kPillar; }));
    const auto cut = MakeRef<PVoxelTile>();
    cut->SetBitmap(MakeVoxelPage([](int, int) { return Voxel{kStale, 255}; }, 128));
    CellEastOfOrigin(1).tile = flat;
    CellEastOfOrigin(2).tile = nullptr;
    CellEastOfOrigin(3).tile = MakeRef<PVoxelTile>();
    CellEastOfOrigin(4).tile = cut;
    ApplyDetailLevel(renderer, 3, false);
    camera.Position() = {0, 400, -512};
    camera.SetAngleY(kQuarterTurn);
    Draw();
    EXPECT_NEAR(TopRowOf(kPillar, 160), 120 + 400 * kFocalLength / 2048, 2);
    EXPECT_NEAR(DistanceAt(160, 200), 400 * kFocalLength / 81, 20);
    EXPECT_NEAR(TopRowOf(kGround, 160), 120 + 400 * kFocalLength / 8640, 2);
    EXPECT_EQ(Count(kStale), 0);
}

TEST_F(Renderer, SkyShowsBeyondTheGridAndForAnyCamera) {
    ApplyDetailLevel(renderer, 3, false);
    camera.Position() = {0, 200, 10240 - 1000};
    Draw();
    EXPECT_NEAR(TopRowOf(kGround, 160), 120 + 200 * kFocalLength / 1000, 2);
    EXPECT_EQ(Count(kGround) + Count(kSky), 320 * 240);

    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    for (const Vec3 position : {Vec3{0, 200, 11000}, Vec3{-11000, 200, 0}, Vec3{kNan, 200, 0}}) {
        camera.Position() = position;
        Draw();
        EXPECT_EQ(Count(kSky), 320 * 240);
    }
    for (const float wild : {-1e30f, -9000.f, 9000.f, 1e30f, kNan}) {
        for (const Vec3 position : {Vec3{wild, 200, wild}, Vec3{0, wild, 0}, Vec3{0, 200, 0}}) {
            camera.Position() = position;
            camera.verticalShift = wild;
            Draw();
            EXPECT_EQ(Count(kStale), 0);
        }
    }
}

TEST_F(Renderer, TheSkyTurnsWithTheCameraAndIsMirroredAboveItsTop) {
    landscape->sky = MakePicture(1920, 100, [](int x, int) { return x / 8; });
    renderer.DrawFrame();
    EXPECT_EQ(screen.At(0, 0), 0) << "the first frame has no sky";
    Draw();
    EXPECT_EQ(screen.At(0, 0), 640 / 8);
    camera.SetAngleY(static_cast<BinAngle>(40960));
    Draw();
    EXPECT_EQ(screen.At(0, 0), 1840 / 8);
    EXPECT_EQ(screen.At(88, 0), 1);

    // Narrower than the screen. Its last row lies 20 rows below the horizon.
    landscape->sky = MakePicture(50, 100, [](int, int y) { return 100 + y; });
    camera.Position().y = 2000;
    Draw();
    for (const auto& [y, colour] : {std::pair{0, 140}, {39, 101}, {40, 100}, {41, 101}, {139, 199}, {140, kSky}}) {
        EXPECT_EQ(screen.At(319, y), colour) << y;
    }

    screen.Clear();
    DrawSky(renderer, screen.Pixels().first(320 + 11), 10, 12);
    EXPECT_EQ(Count(0), 320 * 240 - 4);

    landscape->sky = MakePicture(50, 1, [](int, int) { return kStale; });
    Draw();
    EXPECT_EQ(Count(kSky), 320 * 240);
}

TEST_F(Renderer, AScreenOfAnotherSizeIsLeftAloneUntilItIsBack) {
    screen.SetMode(160, 120, 8);
    renderer.BuildLayers();
    Draw();
    EXPECT_EQ(Count(kStale), 160 * 120);
    screen.SetMode(320, 240, 8);
    Draw();
    EXPECT_EQ(Count(kStale), 0);
}

TEST_F(Renderer, ALandscapeShowsItselfOnAnyScreen) {
    landscape->topView = false;
    landscape->halfResolution = true;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) landscape->map.At(column, row).baseAltitude = 100;
    }
    const ViewSpec view{.position = {0, 50, 0}};
    MemoryScreen odd{33, 20};
    for (MemoryScreen* target : {&odd, &screen}) {
        for (int frame = 0; frame < 2; ++frame) EXPECT_TRUE(landscape->Render(target, &view));
        EXPECT_EQ(target->At(0, target->Height() / 2 - 2), kSky);
        EXPECT_EQ(target->At(target->Width() - 1, target->Height() - 1), kGround);
    }
    EXPECT_EQ(landscape->Pick(&screen, &view, 160, 200).column, -1);
    EXPECT_EQ(screen.At(160, 200), kGround);
}

TEST_F(Renderer, TheCurrentRendererFollowsLoadsAndOutlivesOthers) {
    auto older = std::make_unique<PLandscapeRenderer>(camera, nullptr, screen);
    PLandscapeRenderer newer{camera, nullptr, screen};
    older.reset();
    ASSERT_EQ(CurrentLandscapeRenderer, &newer);
    landscape->AfterLoad();
    EXPECT_EQ(newer.Landscape(), landscape.Get());
    landscape.Reset();
    EXPECT_EQ(newer.Landscape(), nullptr);
    newer.DrawFrame();
}

}  // namespace
