// Where a shot goes. `owner` is the shooter's slot; for an empty slot or none the given direction stands.
#pragma once

#include "core/maths/vec3.h"
#include "vehicles/tuning/tuning.h"

struct Aim {
    Vec3 direction;        // not quite of unit length when the assist is only vertical
    float targetDistance;  // 0 when no target was chosen
};

// The pitch that the pilot holds with mouse look, or else one that follows the ground ahead of the ship.
Vec3 AimDirection(const Vec3& direction, int owner);

// AimDirection, bent towards the nearest target inside the assist's cone. A pilot who aims by mouse gets no assist.
Aim AimAtTarget(const Vec3& direction, const Vec3& origin, const AimAssist& assist, int owner);
