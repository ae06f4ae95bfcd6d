#pragma once

// Tiles, landscapes and tables built in memory from small functions.

#include <cstdint>

#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/colour/color_lut.h"
#include "world/terrain/landscape.h"
#include "world/terrain/textured_tile.h"

struct Voxel {
    int colour;
    int altitude;
};

// `colourAt(x, y)`
Ref<PPlanarBitmap> MakePicture(int width, int height, auto colourAt) {
    auto picture = MakeRef<PPlanarBitmap>();
    picture->Create(width, height, BitmapKind::kNoPalette, 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture->Pixels()[y * width + x] = static_cast<std::uint8_t>(colourAt(x, y));
    }
    return picture;
}

// `voxelAt(column, row)`. Levels 1 and 2 take every second and fourth cell, and no depth-cue set is faded.
Ref<PPlanarBitmap> MakeVoxelPage(auto voxelAt, int rows = kTilePageRows) {
    struct Level {
        int column, row, shift;
    };
    constexpr Level kLevels[] = {{0, 0, 0}, {0, 128, 1}, {64, 128, 2}, {96, 128, 2}, {64, 160, 2}, {96, 160, 2}};
    auto page = MakeRef<PPlanarBitmap>();
    page->Create(kTileCells, rows, BitmapKind::kNoPalette, 2);
    for (const Level& level : kLevels) {
        const int size = level.row < rows ? kTileCells >> level.shift : 0;
        for (int index = 0; index < size * size; ++index) {
            const Voxel voxel = voxelAt(index % size << level.shift, index / size << level.shift);
            std::uint8_t* cell = page->Pixels() + (level.row + index / size) * 256 + (level.column + index % size) * 2;
            cell[0] = static_cast<std::uint8_t>(voxel.colour);
            cell[1] = static_cast<std::uint8_t>(voxel.altitude);
        }
    }
    return page;
}

Ref<PTile> MakeColouredTile(auto voxelAt) {
    auto tile = MakeRef<PVoxelTile>();
    tile->SetBitmap(MakeVoxelPage(voxelAt));
    return tile;
}

// A square of `tiles` to a side, all the same, with the world's origin at its centre.
inline Ref<PLandscape> MakeLandscape(int tiles, const Ref<PTile>& tile) {
    auto landscape = MakeRef<PLandscape>();
    landscape->map.SetDimensions(tiles, tiles);
    for (PLandscapeCell& cell : landscape->map) cell.tile = tile;
    landscape->originX = landscape->originZ = tiles * kTileCells / 2;
    return landscape;
}

// `mix(first, second)`
Ref<PColorLut> MakeMixTable(auto mix) {
    auto table = MakeRef<PColorLut>();
    table->SetIndexBits(8, 8);
    auto* entries = const_cast<std::uint8_t*>(table->Entries());  // no recipe makes tables as easy to check
    for (int index = 0; index < 0x10000; ++index) {
        entries[index] = static_cast<std::uint8_t>(mix(index >> 8, index & 0xff));
    }
    return table;
}
