#pragma once

#include "datagen/arenas/ground/daylight.h"
#include "datagen/arenas/ground/markings.h"

namespace datagen {

// Gives the cells of a relief their final colours. It borrows the plan and the relief.
class GroundPainter {
public:
    GroundPainter(const Plan& plan, const Relief& relief, std::vector<Marking> markings);

    // The tile whose first cell is (left, top) in the relief.
    Canvas PaintTile(int left, int top) const;

private:
    // What lies on a cell, before it is lit.
    struct Coat {
        Rgba colour;
        Point slope;
        float glow = 0;
    };

    Point SlopeAt(int x, int y) const;
    Coat CoatAt(int x, int y, const Locality& here) const;
    void ApplyMarkings(int left, int top, Grid<Coat>& coats) const;

    const Plan& plan_;
    const Relief& relief_;
    const Pattern& fringe_;
    Daylight daylight_;
    std::vector<Marking> markings_;
};

}  // namespace datagen
