// Computer pilots compare distances squared, and in double: a place that an arena lacks lies very far away.
#pragma once

#include "core/maths/vec3.h"

// The squared distance to what does not exist.
inline constexpr double kNowhere = 1e38;

constexpr double Square(double value) { return value * value; }

constexpr double PreciseDot(const Vec3& a, const Vec3& b) {
    return double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z;
}

constexpr double PreciseLengthSq(const Vec3& v) { return PreciseDot(v, v); }

constexpr double HorizontalDistanceSq(const Vec3& a, const Vec3& b) { return Square(a.x - b.x) + Square(a.z - b.z); }
