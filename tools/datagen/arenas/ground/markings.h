#pragma once

#include <vector>

#include "datagen/arenas/plan/plan.h"
#include "datagen/kit/drawing/canvas.h"

namespace datagen {

// Paint on the ground, in world units.
struct Marking {
    Shape shape;
    Paint paint;
    float glow = 0;  // 1 shines the same in sun and shade
};

// The pads under an arena's sites, the lowest layer first. The bases have no models, so these are all that shows them.
std::vector<Marking> LayMarkings(const Plan& plan);

}  // namespace datagen
