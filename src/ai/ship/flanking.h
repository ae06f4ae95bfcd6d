// The places around another ship from which to fight it.
#pragma once

#include <optional>

#include "core/maths/matrix.h"

// As the other ship's pilot sees them.
enum class Side { kFront, kRight, kBack, kLeft };

struct FlankingPoint {
    Vec3 waypoint;      // where to drive now, on the ground
    double distanceSq;  // from the seeker to the flank itself
};

// The place on one side of the ship whose hull has the world matrix `opponent`. Where the ground there is too high or
// off the map, the distance gives way from `preferred` to `fallback`. A seeker on the opposite side is led round by a
// neighbouring side first. None when there is no such place, or no way round.
std::optional<FlankingPoint> FindFlankingPoint(const Matrix& opponent, const Vec3& seeker, Side side, float fallback,
                                               float preferred);
