#pragma once

#include <array>
#include <cstdint>

#include "core/maths/convert.h"
#include "core/maths/vec3.h"

// An angle in 65536ths of a turn. It wraps by itself: any integer converts to it by keeping the low 16 bits.
using BinAngle = std::int16_t;

inline constexpr int kQuarterTurn = 0x4000;
inline constexpr int kHalfTurn = 0x8000;
inline constexpr int kFullTurn = 0x10000;

inline constexpr float kUnitsPerRadian = 10430.378f;
inline constexpr float kUnitsPerDegree = 182.04445f;
inline constexpr float kDegreesPerUnit = 360.0f / kFullTurn;

// All three truncate toward zero and wrap; NaN gives 0.
constexpr BinAngle ToBinAngle(double units) { return static_cast<BinAngle>(ToWrapped(units)); }
constexpr BinAngle RadiansToBinAngle(double radians) { return ToBinAngle(radians * kUnitsPerRadian); }
constexpr BinAngle DegreesToBinAngle(double degrees) { return ToBinAngle(degrees * kUnitsPerDegree); }

extern const std::array<float, 1024> SineTable;

// Table look-ups without interpolation: the low six bits of the angle are dropped.
inline float Sin(int angle) { return SineTable[static_cast<std::uint16_t>(angle) >> 6]; }
inline float Cos(int angle) { return Sin(static_cast<std::uint16_t>(angle) + kQuarterTurn); }

// A rotation about X, then about Y, then about Z.
struct AngleTriple {
    BinAngle x = 0;
    BinAngle y = 0;
    BinAngle z = 0;

    constexpr AngleTriple() = default;
    constexpr AngleTriple(int aboutX, int aboutY, int aboutZ)
        : x(static_cast<BinAngle>(aboutX)), y(static_cast<BinAngle>(aboutY)), z(static_cast<BinAngle>(aboutZ)) {}

    constexpr BinAngle& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr BinAngle operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    bool operator==(const AngleTriple&) const = default;
};

// The pitch and heading that turn +z into a direction of unit length.
AngleTriple Vec3ToAngles(const Vec3& direction);

// Writes whole degrees.
void PrintAngles(TextStream& out, const AngleTriple& angles);
