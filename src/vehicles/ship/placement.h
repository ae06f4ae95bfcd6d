// The places at which ships enter the arena. The arena set-up fills the two lists and the session clears them.
#pragma once

#include <cstddef>
#include <vector>

#include "core/maths/bin_angle.h"
#include "core/maths/vec3.h"

// A ship is set down at a fixed height over the ground, whatever the point's own.
struct Placement {
    Vec3 position;
    BinAngle heading = 0;
};

inline constexpr std::size_t kMaxStartPoints = 8;
inline constexpr std::size_t kMaxRespawnPoints = 20;

inline std::vector<Placement> StartPoints;
inline std::vector<Placement> RespawnPoints;

enum class PointKind { kStart, kRespawn, kEither };

// The points take turns, by one counter for both lists that is never reset. An empty list is reported.
Placement NextPlacement(PointKind kind);

// A respawn point by its index, facing +z. The first point, and an index that names none, give `otherwise`.
Placement RespawnPlacement(int index, const Placement& otherwise);

enum class Arrival {
    kFresh,     // with new stores and no bonuses
    kTeleport,  // as it is
};
