#pragma once

#include <array>
#include <cstdint>

#include "core/maths/vec3.h"

// Texture coordinates and attributes are fixed point with this many fraction bits.
inline constexpr int kRasterFractionBits = 16;

// Shades and ramp positions run from 0 to this.
inline constexpr int kBrightestShade = 63;

struct RasterVertex {
    int x = 0;  // pixels, 0 to the viewport's width inclusive
    int y = 0;
    int depth = 0;
    int u = 0;  // texels, fixed point; they wrap
    int v = 0;
    int attribute = 0;  // a shade, a ramp position or a palette index, fixed point
};

using RasterTriangle = std::array<RasterVertex, 3>;

// A vertex that may still have to be clipped. Its screen position means nothing when it is nearer than the near plane.
struct ClipVertex : RasterVertex {
    Vec3 view;  // in view space, with z already multiplied by the viewport's `ZScale`
};

using ClipTriangle = std::array<ClipVertex, 3>;

// A quantity that changes linearly across the screen.
struct ScreenPlane {
    double atOrigin = 0;
    double perColumn = 0;
    double perRow = 0;

    // The plane that has the given values at the triangle's corners; level when the triangle has no area.
    static ScreenPlane Through(const RasterTriangle& corners, double a, double b, double c);

    double AtCentreOf(int x, int y) const { return atOrigin + perColumn * (x + 0.5) + perRow * (y + 0.5); }
};

// What a filler needs to map a texture in true perspective.
struct PerspectiveGradients {
    ScreenPlane inverseZ;
    ScreenPlane uOverZ;
    ScreenPlane vOverZ;
};

PerspectiveGradients SetupGradients(const ClipTriangle& triangle);

// Twice the area on the screen: positive when the corners run clockwise.
double SignedDoubleArea(const RasterTriangle& corners);

inline RasterTriangle ScreenPart(const ClipTriangle& triangle) { return {triangle[0], triangle[1], triangle[2]}; }
