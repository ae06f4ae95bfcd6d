// What the cameramen and the demos need to know about headings, the horizon and the ground.
#pragma once

#include "arena/bearings.h"

class PCamera;

inline Vec3 DirectionOf(int heading) { return {Sin(heading), 0, Cos(heading)}; }

// The vertical shift that puts the horizon on a row of the screen.
float ShiftForHorizon(float row);

// The shift for a camera that is to show a target on about that row: the horizon moves by half of what the target's
// height above or below the eye would ask for.
float ShiftForTarget(float row, const Vec3& eye, const Vec3& target);

// `bearing` is where the camera stands as seen from what it looks at.
void PlaceCamera(PCamera& camera, const Vec3& position, BinAngle bearing, float verticalShift);

// How far one can go from `origin` before the ground rises above it, less a margin; `limit` if it does not.
float TerrainFreeDistance(const Vec3& origin, const Vec3& direction, float limit);
