#include "scene/bounds.h"

#include <algorithm>

void Bounds::SetSphere(const Vec3& newCentre, float newRadius) {
    hasSphere = true;
    centre = newCentre;
    radius = newRadius;
    radiusSquared = newRadius * newRadius;
}

void Bounds::SetCapsule(const Vec3& first, const Vec3& second, float newRadius) {
    hasSegment = true;
    firstEnd = first;
    secondEnd = second;
    segmentRadius = newRadius;
    segmentRadiusSquared = newRadius * newRadius;
}

Bounds Bounds::Transformed(const Matrix& matrix) const {
    Bounds moved = *this;
    if (hasSegment) {
        moved.firstEnd = Vec3Transform(firstEnd, matrix);
        moved.secondEnd = Vec3Transform(secondEnd, matrix);
    }
    moved.centre = hasSphere ? Vec3Transform(centre, matrix) : matrix.t;
    return moved;
}

void BoundingBox::Include(const Vec3& point) {
    for (int axis = 0; axis < 3; ++axis) {
        min[axis] = std::min(min[axis], point[axis]);
        max[axis] = std::max(max[axis], point[axis]);
    }
}
