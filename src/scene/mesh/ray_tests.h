#pragma once

#include <array>
#include <optional>
#include <span>

#include "core/maths/vec3.h"

struct MeshRay {
    Vec3 origin;
    Vec3 direction;
    float length = 0;
};

// A triangle made ready for many ray tests. Both of its sides can be hit.
class TrianglePlane {
public:
    TrianglePlane(const Vec3& p0, const Vec3& p1, const Vec3& p2);

    std::optional<Vec3> IntersectRay(const MeshRay& ray) const;

private:
    // Drops the coordinate along which the normal is largest.
    Vec2 Flatten(const Vec3& point) const;

    Vec3 normal_;
    float offset_;
    int dominantAxis_;
    std::array<Vec2, 3> corners_;
    Vec2 min_;
    Vec2 max_;
};

// By counting crossings. A point on an edge that bounds the polygon towards greater y is inside; towards lesser, not.
bool PointInPolygon(float x, float y, std::span<const Vec2> vertices);

// Whether the edge crosses the half-line that runs from the point towards greater x.
bool EdgeCrossesRay(const Vec2& point, const Vec2& from, const Vec2& to);
