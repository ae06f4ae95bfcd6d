#include "datagen/kit/noise.h"

#include <array>

#include "datagen/kit/colour/rgba.h"

namespace datagen {
namespace {

int Wrapped(int value, int period) { return period > 0 ? (value % period + period) % period : value; }

Point UnitSquarePoint(std::uint32_t hash) { return Point(hash & 255, hash >> 8 & 255) * (1 / 255.0f); }

float Ease(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

template <class Shaping>
float SumOctaves(Noise noise, Point p, int octaves, Shaping shaping) {
    float sum = 0, weights = 0, weight = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * shaping(noise(p));
        weights += weight;
        weight /= 2;
        p = p * 2 + Point{0.37f, 0.61f};  // keeps the octaves' zeros off one lattice
        noise = {noise.seed + 7919, noise.periodX * 2, noise.periodY * 2};
    }
    return sum / weights;
}

}  // namespace

float Noise::operator()(Point p) const {
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    const Point within{p.x - x, p.y - y};
    const int columns[] = {Wrapped(x, periodX), Wrapped(x + 1, periodX)};
    const int rows[] = {Wrapped(y, periodY), Wrapped(y + 1, periodY)};
    const auto corner = [&](int dx, int dy) {
        const Point slope = UnitSquarePoint(Scramble(columns[dx], rows[dy], seed)) - Point{0.5f, 0.5f};
        return Dot(slope, {within.x - dx, within.y - dy});
    };
    const float across = Ease(within.x);
    constexpr float kToUnitRange = 3.6f;
    return kToUnitRange *
           Mix(Mix(corner(0, 0), corner(1, 0), across), Mix(corner(0, 1), corner(1, 1), across), Ease(within.y));
}

float Noise::Fractal(Point p, int octaves) const {
    constexpr float kRestoredContrast = 1.4f;
    return kRestoredContrast * SumOctaves(*this, p, octaves, [](float value) { return value; });
}

float Noise::Ridged(Point p, int octaves) const {
    return SumOctaves(*this, p, octaves, [](float value) {
        const float crest = Saturate(1 - std::abs(value));
        return crest * crest;
    });
}

Cell Noise::Cells(Point p) const {
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    std::array<Point, 9> offsets;
    int nearest = 0;
    float shade = 0;
    for (int i = 0; i < 9; ++i) {
        const int cellX = x + i % 3 - 1, cellY = y + i / 3 - 1;
        const std::uint32_t hash = Scramble(Wrapped(cellX, periodX), Wrapped(cellY, periodY), seed);
        offsets[i] = Point{cellX - p.x + 0.1f, cellY - p.y + 0.1f} + UnitSquarePoint(hash) * 0.8f;
        if (Dot(offsets[i], offsets[i]) <= Dot(offsets[nearest], offsets[nearest])) {
            nearest = i;
            shade = (hash >> 16) / 65535.0f;
        }
    }
    float border = 1;
    for (int i = 0; i < 9; ++i) {
        if (i == nearest) continue;
        const Point apart = offsets[i] - offsets[nearest];
        border = std::min(border, Dot((offsets[i] + offsets[nearest]) * 0.5f, apart) / Length(apart));
    }
    return {Length(offsets[nearest]), border, shade};
}

}  // namespace datagen
