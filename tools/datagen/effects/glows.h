#pragma once

#include <cstdint>

#include "datagen/kit/drawing/point.h"

// The figures that the effects are made of. Each answers how bright a place is, from 0 to about 1, on a picture that
// runs from (-1, -1) at the top left to (1, 1). An `age` runs from 0 to 1 over the effect's life, and at 1 nothing is
// left; a `phase` runs from 0 to 1 and round again.
namespace datagen::glow {

// A billowing ball that swells, cools from the outside in and tears into rags.
float Fireball(Point p, float age, std::uint32_t seed);

// A blaze that flares up, burns with licking tongues and dies down.
float Blaze(Point p, float age, std::uint32_t seed);

// A single upright flame.
float Torch(Point p, float phase);

// A cloud lit from above that swells and thins out.
float Puff(Point p, float age, std::uint32_t seed);

// A thin, flat bank of mist that comes and goes.
float Mist(Point p, float age);

// A star of uneven spikes that is at its brightest at once.
float Burst(Point p, float age, std::uint32_t seed);

// Fragments that fly out from the middle and sink. They draw streaks of `tail` times their distance.
float Shards(Point p, float age, int count, float width, float tail, std::uint32_t seed);

// A point of light with four thin rays.
float Glint(Point p);

// A glowing grain that twinkles and cools.
float Ember(Point p, float age);

// Forks of lightning from the middle, which are other ones for every seed.
float Lightning(Point p, int forks, float width, std::uint32_t seed);

float Ring(Point p, float radius, float width);

// Stars on a circle, turned by so many degrees.
float Wreath(Point p, float radius, float degrees);

// A lamp with a level streak through it, from dark (0) to fully lit (1).
float Lamp(Point p, float power);

}  // namespace datagen::glow
