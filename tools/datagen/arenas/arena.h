#pragma once

#include <string>
#include <vector>

#include "core/maths/vec3.h"
#include "datagen/arenas/ground/tile_pages.h"
#include "datagen/arenas/routes/routes.h"

namespace datagen {

// A mark or a piece of scenery.
struct Placement {
    std::string name;
    Vec3 position;
    float heading = 0;
};

// An arena worked out in full, without the engine, so that several can be built at once.
struct Arena {
    Plan plan;
    std::vector<std::string> faults;  // with any, there are no pictures

    std::vector<TilePage> tiles, outland;
    Canvas sky;
    std::vector<Placement> marks, scenery;
    Routes routes;
    std::vector<Vec3> waypoints;  // those of the routes, at a ship's height
};

Arena BuildArena(Plan plan);

// The palette that suits these arenas, which lie in one land.
Palette ChoosePalette(std::span<const Arena> arenas);

}  // namespace datagen
