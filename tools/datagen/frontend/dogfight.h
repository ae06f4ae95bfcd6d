// A made-up duel: two ships that hunt each other along an arena's waypoint graph.
#pragma once

#include <array>
#include <vector>

#include "core/maths/matrix.h"
#include "datagen/arenas/plan/plan.h"

namespace datagen {

constexpr int kPosesPerSecond = 10;

// Where a hull is and how it lies, at even times.
using Flight = std::vector<Matrix>;

// Of many duels, the one in which the ships spend longest in each other's sights without running into each other.
std::array<Flight, 2> StageDogfight(const Plan& plan, int seconds);

}  // namespace datagen
