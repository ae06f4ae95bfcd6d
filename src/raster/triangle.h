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

    double AtCentreOf(int x, int y) const { return atOrigin + perColumn * (x + 0.5) + perRow * (y + 0.5); }
};

// What all the planes through one triangle have in common, worked out once for them.
class ScreenTriangle {
public:
    ScreenTriangle(const RasterVertex& first, const RasterVertex& second, const RasterVertex& third)
        : x_(first.x),
          y_(first.y),
          toSecondX_(second.x - x_),
          toSecondY_(second.y - y_),
          toThirdX_(third.x - x_),
          toThirdY_(third.y - y_),
          doubleArea_(toSecondX_ * toThirdY_ - toThirdX_ * toSecondY_) {}
    explicit ScreenTriangle(const RasterTriangle& corners) : ScreenTriangle(corners[0], corners[1], corners[2]) {}

    // As `SignedDoubleArea`.
    double DoubleArea() const { return doubleArea_; }

    // The plane that has the given values at the corners; level when the triangle has no area.
    ScreenPlane PlaneThrough(double a, double b, double c) const {
        if (doubleArea_ == 0) return {a};
        const double perColumn = ((b - a) * toThirdY_ - (c - a) * toSecondY_) / doubleArea_;
        const double perRow = ((c - a) * toSecondX_ - (b - a) * toThirdX_) / doubleArea_;
        return {a - perColumn * x_ - perRow * y_, perColumn, perRow};
    }

private:
    double x_;  // the first corner
    double y_;
    double toSecondX_;  // from the first corner to the others
    double toSecondY_;
    double toThirdX_;
    double toThirdY_;
    double doubleArea_;
};

// What a filler needs to map a texture in true perspective.
struct PerspectiveGradients {
    ScreenPlane inverseZ;
    ScreenPlane uOverZ;
    ScreenPlane vOverZ;
};

PerspectiveGradients SetupGradients(const ClipTriangle& triangle);

// Twice the area on the screen: positive when the corners run clockwise.
inline double SignedDoubleArea(const RasterTriangle& corners) { return ScreenTriangle{corners}.DoubleArea(); }

inline RasterTriangle ScreenPart(const ClipTriangle& triangle) { return {triangle[0], triangle[1], triangle[2]}; }
