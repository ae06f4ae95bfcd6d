#pragma once

#include <cmath>
#include <cstdint>

#include "core/maths/vec3.h"

// Depths are view-space z times `ZScale`, in fixed point with this many units to one.
inline constexpr float kDepthUnit = 262144.0f;

// How view space maps to the screen in the frame being drawn. `SetupProjection` fills it.
struct Viewport {
    int Width = 0;
    int Height = 0;
    int Pitch = 0;  // bytes from one row of the frame to the next

    // Where the view axis meets the screen. Some objects move it while they prepare themselves: never keep a copy.
    int CentreX = 0;
    int CentreY = 0;

    float FocalX = 1;               // pixels per unit of x / z
    float FocalY = -1;              // the same for y / z; negative, because rows run downwards
    float ZScale = 1;               // 1 / FocalX
    float DepthScale = kDepthUnit;  // turns view-space z into a depth

    int NearDepth = 0;
    int FarDepth = 0;
    int FarDistance = 10000;  // in world units

    // Where a point of view space lands, in pixels. It must lie in front of the eye for that to mean anything.
    Vec2 Project(const Vec3& point) const {
        return {static_cast<float>(CentreX) + point.x / point.z * FocalX,
                static_cast<float>(CentreY) + point.y / point.z * FocalY};
    }
};

inline Viewport ViewportState;

// The camera's focal factor and vertical shift in this frame.
inline float FocalFactor = 1;
inline float HorizonShift = 0;

// The ways in which a projected point can be out of sight. A point exactly on a limit is inside.
using OutCode = std::uint8_t;
inline constexpr OutCode kOutLeft = 0x01;
inline constexpr OutCode kOutAbove = 0x02;
inline constexpr OutCode kOutRight = 0x04;
inline constexpr OutCode kOutBelow = 0x08;
inline constexpr OutCode kOutNear = 0x10;
inline constexpr OutCode kOutFar = 0x20;
inline constexpr OutCode kOutHidden = 0x40;  // behind the landscape; only the occlusion test sets it
inline constexpr OutCode kOutOfScreen = kOutLeft | kOutAbove | kOutRight | kOutBelow;

inline OutCode OutCodeOf(int x, int y, int depth) {
    const Viewport& viewport = ViewportState;
    return (x < 0 ? kOutLeft : 0) | (y < 0 ? kOutAbove : 0) | (x > viewport.Width ? kOutRight : 0) |
           (y > viewport.Height ? kOutBelow : 0) | (depth < viewport.NearDepth ? kOutNear : 0) |
           (depth > viewport.FarDepth ? kOutFar : 0);
}

// Where projected values saturate, leaving room for adding the screen's centre.
inline constexpr int kProjectedLimit = 1 << 30;

// Truncates a projected value to an integer within the limit. Points near the plane of the eye project to anything at
// all: the result saturates, and what is not a number gives 0.
inline int SaturateProjected(double value) {
    if (std::abs(value) < kProjectedLimit) return static_cast<int>(value);
    if (std::isnan(value)) return 0;
    return value > 0 ? kProjectedLimit : -kProjectedLimit;
}
