#pragma once

#include <limits>

#include "core/maths/matrix.h"

// The shapes that enclose a render object: a sphere, and for some a capsule as well.
struct Bounds {
    bool hasSegment = false;  // the capsule is valid
    bool hasSphere = false;

    Vec3 firstEnd;
    Vec3 secondEnd;
    float segmentRadius = 0;
    float segmentRadiusSquared = 0;

    Vec3 centre;
    float radius = 0;
    float radiusSquared = 0;

    void SetSphere(const Vec3& newCentre, float newRadius);
    void SetCapsule(const Vec3& first, const Vec3& second, float newRadius);

    // The shapes carried into another space, with their radii unchanged. Without a sphere the centre is the origin's.
    Bounds Transformed(const Matrix& matrix) const;
};

// The bounds in world space are what the collision pass tests.
using PCollisionVolume = Bounds;

// A box with its sides along the axes. It starts inside out, holding nothing.
struct BoundingBox {
    Vec3 min = Vec3::All(std::numeric_limits<float>::max());
    Vec3 max = Vec3::All(std::numeric_limits<float>::lowest());

    void Include(const Vec3& point);
    Vec3 Extent() const { return max - min; }
};
