#include "scene/mesh/ray_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

int DominantAxis(const Vec3& normal) {
    const float x = std::abs(normal.x);
    const float y = std::abs(normal.y);
    const float z = std::abs(normal.z);
    if (x >= y) return z <= x ? 0 : 2;
    return y > z ? 1 : 2;
}

}  // namespace

TrianglePlane::TrianglePlane(const Vec3& p0, const Vec3& p1, const Vec3& p2)
    : normal_(Cross(p1 - p0, p2 - p0).Normalized()),
      offset_(-Dot(normal_, p0)),
      dominantAxis_(DominantAxis(normal_)),
      corners_{Flatten(p0), Flatten(p1), Flatten(p2)},
      min_(corners_[0]),
      max_(corners_[0]) {
    for (const Vec2& corner : corners_) {
        min_ = {std::min(min_.x, corner.x), std::min(min_.y, corner.y)};
        max_ = {std::max(max_.x, corner.x), std::max(max_.y, corner.y)};
    }
}

Vec2 TrianglePlane::Flatten(const Vec3& point) const { return Vec3PlaneCoords(point, dominantAxis_); }

std::optional<Vec3> TrianglePlane::IntersectRay(const MeshRay& ray) const {
    const float approach = Dot(normal_, ray.direction);
    if (std::abs(approach) < kEpsilon) return std::nullopt;

    const float distance = -(Dot(normal_, ray.origin) + offset_) / approach;
    if (distance < 0 || distance > ray.length) return std::nullopt;

    const Vec3 point = ray.origin + ray.direction * distance;
    const auto [u, v] = Flatten(point);
    const bool inBox = u >= min_.x && u <= max_.x && v >= min_.y && v <= max_.y;
    return inBox && PointInPolygon(u, v, corners_) ? std::optional{point} : std::nullopt;
}

bool PointInPolygon(float x, float y, std::span<const Vec2> vertices) {
    if (vertices.empty()) return false;

    bool inside = false;
    Vec2 from = vertices.back();
    for (const Vec2& to : vertices) {
        const bool endsAbove = to.y >= y;
        const bool straddles = (from.y >= y) != endsAbove;
        if (straddles && ((from.x - to.x) * (to.y - y) >= (from.y - to.y) * (to.x - x)) == endsAbove) inside = !inside;
        from = to;
    }
    return inside;
}

bool EdgeCrossesRay(const Vec2& point, const Vec2& from, const Vec2& to) {
    const Vec2 a = from - point;
    const Vec2 b = to - point;
    if ((a.y > 0 && b.y > 0) || (a.y < 0 && b.y < 0) || (a.x < 0 && b.x < 0)) return false;
    if (a.x > 0 && b.x > 0) return true;
    if (std::abs(b.y - a.y) >= kEpsilon) return a.x - a.y * (b.x - a.x) / (b.y - a.y) > 0;
    return std::abs(a.y) <= kEpsilon && a.x <= 0 && b.x <= 0;
}
