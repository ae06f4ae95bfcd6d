#pragma once

#include <string_view>

#include "datagen/kit/drawing/grid.h"

namespace datagen {

// The fine grain of a kind of ground, one value for each map cell. It is worked out once and repeats every two tiles,
// which is what makes thirty million cells affordable.
class Pattern {
public:
    static constexpr int kPeriod = 256;

    struct Grain {
        float tone = 0;    // 0 to 1, along the surface's colours
        float height = 0;  // in world units
    };

    // The function is given a place from (0, 0) to (1, 1), and must repeat beyond.
    explicit Pattern(Grain (*grainAt)(Point));

    const Grain& At(int column, int row) const { return grains_.At(column & (kPeriod - 1), row & (kPeriod - 1)); }

    // The rise per unit towards +x and +z.
    Point Slope(int column, int row) const;

    // Between the cells.
    float Tone(Point cell) const;

private:
    Grid<Grain> grains_{kPeriod, kPeriod};
};

// Null for an unknown name.
const Pattern* FindPattern(std::string_view name);

}  // namespace datagen
