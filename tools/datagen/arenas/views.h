#pragma once

#include "datagen/arenas/arena.h"

namespace datagen {

// Loads a saved arena as the game does and takes its picture for the menus. With previews on it also writes the views
// from its starts.
Canvas PhotographArena(const Arena& arena, const Palette& palette);

// The arena from above, with its waypoints and their links.
Canvas DrawMap(const Arena& arena);

}  // namespace datagen
