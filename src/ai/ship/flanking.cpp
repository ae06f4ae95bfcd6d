#include "ai/ship/flanking.h"

#include <array>
#include <cmath>

#include "ai/ship/distances.h"
#include "world/world.h"

namespace {

constexpr float kSteepestRise = 0.6f;
constexpr float kLeastDistance = 0.01f;

// Where there are several surfaces, asking from up here gives the highest.
constexpr float kAboveEverything = 1000000;

struct SideLayout {
    Vec3 direction;
    std::array<Side, 2> waysRound;
};

constexpr SideLayout kSides[] = {
    {Vec3UnitZ, {Side::kRight, Side::kLeft}},
    {Vec3UnitX, {Side::kFront, Side::kBack}},
    {-Vec3UnitZ, {Side::kRight, Side::kLeft}},
    {-Vec3UnitX, {Side::kFront, Side::kBack}},
};

const SideLayout& LayoutOf(Side side) { return kSides[static_cast<int>(side)]; }

std::optional<Vec3> GroundUnder(Vec3 point) {
    const PWorldCell* cell = CurrentWorld()->FindCell(point.x, point.z);
    if (!cell) return std::nullopt;
    point.y = cell->AltitudeAt({point.x, kAboveEverything, point.z});
    return point;
}

std::optional<Vec3> PointAt(const Matrix& opponent, Side side, float distance) {
    if (distance == 0) distance = kLeastDistance;
    const std::optional<Vec3> point = GroundUnder(opponent.TransformPoint(LayoutOf(side).direction * distance));
    const std::optional<Vec3> centre = GroundUnder(opponent.t);
    if (!point || !centre || (point->y - centre->y) / distance >= kSteepestRise) return std::nullopt;
    return point;
}

std::optional<Vec3> TrySide(const Matrix& opponent, Side side, float fallback, float preferred) {
    for (const float distance : {preferred, (preferred + fallback) / 2, fallback}) {
        if (const std::optional<Vec3> point = PointAt(opponent, side, distance)) return point;
    }
    return std::nullopt;
}

// Whether the seeker is in the quarter that lies across the opponent from the side.
bool IsOpposite(const Matrix& opponent, const Vec3& seeker, Side side) {
    const Vec3 local = Vec3InverseTransform(seeker, opponent);
    const SideLayout& layout = LayoutOf(side);
    return -Dot(local, layout.direction) > std::abs(Dot(local, LayoutOf(layout.waysRound[0]).direction));
}

}  // namespace

std::optional<FlankingPoint> FindFlankingPoint(const Matrix& opponent, const Vec3& seeker, Side side, float fallback,
                                               float preferred) {
    const std::optional<Vec3> flank = TrySide(opponent, side, fallback, preferred);
    if (!flank) return std::nullopt;

    const double distanceSq = PreciseLengthSq(*flank - seeker);
    if (!IsOpposite(opponent, seeker, side)) return FlankingPoint{*flank, distanceSq};
    for (const Side way : LayoutOf(side).waysRound) {
        if (const auto point = TrySide(opponent, way, fallback, preferred)) return FlankingPoint{*point, distanceSq};
    }
    return std::nullopt;
}
