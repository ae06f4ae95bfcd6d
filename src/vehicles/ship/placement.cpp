#include "vehicles/ship/placement.h"

#include <cstdint>

#include "core/console/streams.h"
#include "core/maths/random.h"

namespace {

constexpr Placement kWithoutPoints{.position = {0, 1000, 0}};

std::uint32_t PlacementCounter = 0;

}  // namespace

Placement NextPlacement(PointKind kind) {
    if (kind == PointKind::kEither) kind = RandomUnit() < 0.5f ? PointKind::kRespawn : PointKind::kStart;
    const bool respawn = kind == PointKind::kRespawn;
    const std::vector<Placement>& points = respawn ? RespawnPoints : StartPoints;

    ++PlacementCounter;
    if (!points.empty()) return points[PlacementCounter % points.size()];
    ConsoleOut << (respawn ? "No respawn points available!" : "No start points available!");
    return kWithoutPoints;
}

Placement RespawnPlacement(int index, const Placement& otherwise) {
    if (index <= 0 || index >= std::ssize(RespawnPoints)) return otherwise;
    return {.position = RespawnPoints[index].position};
}
