#pragma once

#include <cstdint>
#include <vector>

#include "datagen/arenas/plan/plan.h"
#include "datagen/kit/drawing/grid.h"
#include "world/terrain/map_units.h"

namespace datagen {

// Every arena has a square of tiles of its own about the world's origin. Beyond it lies high ground that repeats.
constexpr int kArenaTiles = 10;
constexpr int kOutlandTiles = 2;
constexpr float kArenaReach = kArenaTiles * kTileSize / 2.0f;

// Where the ground changes only slowly it is worked out for blocks of cells.
constexpr int kBlockCells = 4;

// A square of map cells. Columns and rows are counted from the world's origin; rows run along -z.
struct Window {
    int first;  // column and row
    int cells;

    Point Centre(int x, int y) const { return Point{first + x + 0.5f, -(first + y + 0.5f)} * kMapCellSize; }
    Point Place(Point world) const { return {world.x / kMapCellSize - first, -world.y / kMapCellSize - first}; }

    // Calls visit(x, y) for the cells of a box of the world.
    template <class Visit>
    void ForEachCell(Point low, Point high, Visit visit) const {
        const auto within = [&](float cell) { return static_cast<int>(std::clamp<float>(cell, 0, cells)); };
        const int left = within(Place(low).x), right = within(Place(high).x + 1), bottom = within(Place(low).y + 1);
        for (int y = within(Place(high).y); y < bottom; ++y) {
            for (int x = left; x < right; ++x) visit(x, y);
        }
    }
};

// The slowly changing properties of a place. Distances are negative inside.
struct Locality {
    float ground;  // its height, before lakes and rocks
    float rim;     // how high the rim rises from it
    float wobble;  // added to the distance from any natural edge
    float toFloor, toLake, toRoad, toPaving;
    float patches, flecks, tint;  // about -1 to 1
};
Locality Mix(const Locality& from, const Locality& to, float t);

// Values worked out by blocks, read for each cell of a row.
template <class T>
class RowSampler {
public:
    RowSampler(const Grid<T>& blocks, int firstCell, int cells, int row) : firstBlock_(firstCell / kBlockCells - 1) {
        const int above = (row + kBlockCells / 2) / kBlockCells - 1;
        for (int x = firstBlock_; x <= (firstCell + cells) / kBlockCells + 1; ++x) {
            blended_.push_back(Mix(blocks.Nearest(x, above), blocks.Nearest(x, above + 1), Share(row)));
        }
    }

    T At(int cell) const {
        const int left = (cell + kBlockCells / 2) / kBlockCells - 1 - firstBlock_;
        return Mix(blended_[left], blended_[left + 1], Share(cell));
    }

private:
    static float Share(int cell) { return ((cell + kBlockCells / 2) % kBlockCells + 0.5f) / kBlockCells; }

    int firstBlock_;
    std::vector<T> blended_;
};

// What has been put on top of the natural ground.
enum class Cover : std::uint8_t { kNone, kBoulder, kTree, kWallTop, kWallFace };

struct ReliefCell {
    float height = 0;
    std::uint16_t rise = 0;  // of rock or wall above the floor
    Cover cover = Cover::kNone;
    std::uint8_t detail = 0;  // a tree's or boulder's tone from 0 to 255; a wall face's heading in 256ths of a turn
};

struct Relief {
    Window window;
    Grid<Locality> localities;  // by blocks
    Grid<ReliefCell> cells;

    const ReliefCell& CellAt(Point world) const;
    float HeightAt(Point world) const { return CellAt(world).height; }
};

Relief ShapeArena(const Plan& plan);

// The repeating tiles, from the world's origin on, with a margin from which shadows may fall on them.
Relief ShapeOutland(const Plan& plan);

// How far a cell is from the water's edge, once that is as ragged as it will be seen.
float DistanceToLake(const Locality& locality, float fringe);

}  // namespace datagen
