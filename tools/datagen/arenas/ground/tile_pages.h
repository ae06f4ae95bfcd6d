#pragma once

#include <cstdint>
#include <vector>

#include "datagen/arenas/ground/markings.h"
#include "datagen/arenas/ground/relief.h"
#include "datagen/kit/colour/palette.h"

namespace datagen {

// A wall's face is drawn from one of so many textures, the dimmest first. Each takes two slots of a tile: the even one
// for walls that run along x, the odd one for those along z.
constexpr int kWallShades = 3;

// A tile with its smaller levels, complete but for the palette, which is chosen once a land's five arenas are painted.
struct TilePage {
    static constexpr std::uint8_t kUntextured = 0xff;

    struct Cell {
        Palette::Packed colour{};
        std::uint8_t altitude = 0;
        std::uint8_t textureCode = kUntextured;
    };

    // The bitmap's bytes: for each cell its colour or texture code, then its altitude.
    IndexedPicture Bytes(const Palette& palette) const;

    Grid<Cell> cells;
    int baseAltitude = 0;
    int altitudeShift = 0;
    bool textured = false;
};

// The whole tiles of a relief, row by row.
std::vector<TilePage> PaintTiles(const Plan& plan, const Relief& relief, std::vector<Marking> markings);

// A square picture above its halves and quarters, as the renderer wants them, faded ever more into the haze.
Canvas WithSmallerLevels(const Canvas& picture, Rgba haze);

// A page of wall texture.
Canvas PaintWall(const Land& land, int shade);

}  // namespace datagen
