#pragma once

#include <span>

#include "datagen/arenas/arena.h"

// Writes arenas through the engine's own resource classes.
namespace datagen {

// What all the worlds ask for: the marks, the fallback wall texture and a blank altitude map for each decoration.
void SaveSharedFiles(std::span<const Arena> arenas, const Palette& anyPalette);

// A land's palette and wall textures.
void SaveLand(const Land& land, const Palette& palette);

// The world, its landscape, tiles, sky, path maps and waypoint graph. Its land and the shared files come first.
void SaveArena(const Arena& arena, const Palette& palette);

}  // namespace datagen
