#pragma once

#include <cstdint>

#include "datagen/kit/drawing/point.h"

// Chance that gives the same result every time.
namespace datagen {

constexpr std::uint32_t Scramble(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x9e3779b1u + y * 0x85ebca77u + seed * 0xc2b2ae3du + 0x27d4eb2fu;
    h = (h ^ h >> 15) * 0x2c1b3c6du;
    h = (h ^ h >> 12) * 0x297a2d39u;
    return h ^ h >> 15;
}

// 0 to 1, unrelated from one whole-numbered place to the next.
constexpr float Speckle(int x, int y, std::uint32_t seed = 0) { return (Scramble(x, y, seed) >> 8) / 16777216.0f; }

// A stream of numbers. Draw them in separate statements or inside braces: arguments have no fixed order.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : seed_(seed) {}

    float Between(float low, float high) { return low + (high - low) * Speckle(thrown_++, 0, seed_); }
    int Below(int limit) { return static_cast<int>(Scramble(thrown_++, 0, seed_) % limit); }

private:
    std::uint32_t seed_;
    int thrown_ = 0;
};

// The nearest of a scatter of points, about one to the unit square: stones, scales, cracked mud.
struct Cell {
    float distance;  // to its point
    float border;    // to the nearest neighbouring cell
    float shade;     // 0 to 1, the same all over the cell
};

// Smooth noise whose features are about one unit wide. With a period it repeats after so many units along that axis.
struct Noise {
    std::uint32_t seed = 0;
    int periodX = 0, periodY = 0;

    float operator()(Point p) const;            // about -1 to 1
    float Fractal(Point p, int octaves) const;  // about -1 to 1, with ever finer detail: clouds, stains
    float Ridged(Point p, int octaves) const;   // 0 to 1, with sharp crests: mountains, lightning, flames
    Cell Cells(Point p) const;
};

}  // namespace datagen
