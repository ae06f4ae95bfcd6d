// Vectors as they look from above.
#pragma once

#include "core/maths/bin_angle.h"
#include "core/maths/vec3.h"

constexpr Vec3 Horizontal(const Vec3& vector) { return {vector.x, 0, vector.z}; }

inline float FlatLength(const Vec3& vector) { return Horizontal(vector).Length(); }

// The horizontal part of a vector, as a unit vector and as a heading. One that is too short counts as +x.
inline Vec3 FlatDirection(const Vec3& vector) { return Horizontal(vector).Normalized(); }
inline BinAngle HeadingOf(const Vec3& vector) { return Vec3ToAngles(FlatDirection(vector)).y; }
