#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "core/clock.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/colour/color_tables.h"
#include "scene/camera.h"
#include "scene/scene_root.h"
#include "world/objects/object.h"
#include "world/world.h"

inline constexpr std::uint8_t kTestGroundColour = 100;

// A tile's page in one colour, level at altitude 0.
inline Ref<PPlanarBitmap> MakeTilePage(std::uint8_t colour = kTestGroundColour, int rows = kTilePageRows) {
    Ref<PPlanarBitmap> page = CreatePlanarBitmap();
    page->Create(kTileCells, rows, BitmapKind::kNoPalette, 2);
    std::uint8_t* cells = page->Pixels();
    for (int cell = 0; cell < kTileCells * rows; ++cell) {
        cells[2 * cell] = colour;
        cells[2 * cell + 1] = 0;
    }
    return page;
}

// `altitude` gives the altitude byte of a column and a row. The smaller levels take every second and fourth cell.
inline Ref<PVoxelTile> MakeVoxelTile(const std::function<int(int column, int row)>& altitude) {
    Ref<PPlanarBitmap> page = MakeTilePage();
    std::uint8_t* cells = page->Pixels();
    for (int row = 0; row < kTileCells; ++row) {
        for (int column = 0; column < kTileCells; ++column) {
            const auto value = static_cast<std::uint8_t>(std::clamp(altitude(column, row), 0, 255));
            for (int level = 0; level <= 2 && (row | column) % (1 << level) == 0; ++level) {
                const int cell = (row >> level) * kTileCells + (column >> level);
                for (const auto& origins : TexturePageOrigins) cells[2 * (origins[level] + cell) + 1] = value;
            }
        }
    }
    Ref<PVoxelTile> tile = PVoxelTile::Class.Create();
    tile->SetBitmap(page);
    return tile;
}

// A world made in memory, with a scene for its meshes. It is the current world while it lives, and needs no files.
// Objects are in bounds up to `reach` tiles (of 1024 units) from the origin, along x and z. Heights come in steps of 8.
class TestWorld {
public:
    using HeightFunction = std::function<float(float x, float z)>;

    // Level ground.
    explicit TestWorld(float height = 0, int reach = 3) {
        LayLevelGround(height, reach);
        Enter();
    }

    // Heights from 0 to 2040. The margin, where objects are out of bounds, is level at 0.
    explicit TestWorld(const HeightFunction& height, int reach = 3) {
        LayLevelGround(0, reach);
        for (int row = kLowMargin; row < kLowMargin + 2 * reach; ++row) {
            for (int column = kLowMargin; column < kLowMargin + 2 * reach; ++column) ShapeTile(column, row, height);
        }
        Enter();
    }

    // The colour tables that the landscape built go too.
    ~TestWorld() {
        ReleaseAllObjects();
        FlushDeferredDeletions();
        ReleaseColorTables();
    }

    PWorld& operator*() const { return *world; }
    PWorld* operator->() const { return world.Get(); }

    // Plays frames as the game does, without drawing. `step` is their length, in frames of 40 ms.
    void Run(int frames = 1, float step = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            FrameStep = step;
            TickCount = AddTicks(TickCount, ToInt(step * kTicksPerFrame));
            world->Update();
            scene.UpdateScene(camera);
            FlushDeferredDeletions();
        }
    }

    PSceneRoot scene;
    PCamera camera{10, 8000, 0};
    Ref<PLandscape> landscape = PLandscape::Class.Create();
    Ref<PWorld> world = CreateWorld();

private:
    static constexpr int kLowMargin = 5;
    static constexpr int kHighMargin = 6;

    void LayLevelGround(float height, int reach) {
        const int side = kLowMargin + 2 * reach + kHighMargin;
        const Ref<PVoxelTile> level = PVoxelTile::Class.Create();
        level->SetBitmap(MakeTilePage());
        landscape->map.SetDimensions(side, side);
        landscape->originX = landscape->originZ = (kLowMargin + reach) * kTileCells;
        for (PLandscapeCell& cell : landscape->map) cell = {level, ToWrapped(height / kMapCellSize)};
    }

    void ShapeTile(int tileColumn, int tileRow, const HeightFunction& height) {
        const int left = tileColumn * kTileCells - landscape->originX;
        const int top = landscape->originZ - tileRow * kTileCells;
        landscape->map.At(tileColumn, tileRow).tile = MakeVoxelTile([&](int column, int row) {
            const auto x = static_cast<float>((left + column) * kMapCellSize);
            const auto z = static_cast<float>((top - row) * kMapCellSize);
            return ToInt(height(x, z) / kMapCellSize);
        });
    }

    void Enter() {
        landscape->AfterLoad();
        world->landscape = landscape;
        world->AfterLoad();
        world->SetSceneRoot(&scene);
    }
};
