#pragma once

#include "core/maths/vec3.h"
#include "datagen/arenas/ground/relief.h"

namespace datagen {

// The renderer has no lighting, so sun, shadows and the dimness of hollows are all worked out beforehand.
struct Daylight {
    Daylight(const Plan& plan, const Relief& relief);

    // The light on a cell that slopes by so much towards +x and +z.
    Rgba At(int x, int y, Point slope, float depthBelowSurroundings) const;

    Weather weather;
    Vec3 toSun;
    Grid<std::uint8_t> sunshine;  // by cells: 0 in full shadow, 255 in none
    Grid<float> surroundings;     // by blocks: the mean height round about
};

}  // namespace datagen
