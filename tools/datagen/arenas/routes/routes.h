#pragma once

#include <vector>

#include "datagen/arenas/routes/passage.h"

namespace datagen {

// The waypoint graph. It is all that the computer pilots know of an arena: they head for the nearest waypoint, seen or
// not, drive straight from one to the next, and cannot free themselves when stuck.
struct Routes {
    struct Link {
        int from, to;
        bool oneWay = false;
    };

    int Nearest(Point at) const;

    // For each waypoint, whether the links lead to it from `origin` or, backwards, from it to `origin`.
    std::vector<bool> Connected(int origin, bool backwards) const;

    std::vector<Point> waypoints;
    std::vector<Link> links;
};

Routes LayRoutes(const Plan& plan, const Passage& passage);

}  // namespace datagen
