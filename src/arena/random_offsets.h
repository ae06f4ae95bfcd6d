// Random points of the unit cube around the origin, for things that shake or scatter.
#pragma once

#include "core/maths/random.h"
#include "core/maths/vec3.h"

// Draws x, then y, then z.
inline Vec3 RandomOffset(float (*draw)() = RandomUnit) {
    Vec3 offset;
    for (int axis = 0; axis < 3; ++axis) offset[axis] = draw() - 0.5f;
    return offset;
}

// Draws z, then y, then x.
inline Vec3 RandomOffsetFromZ() {
    const Vec3 drawn = RandomOffset();
    return {drawn.z, drawn.y, drawn.x};
}
