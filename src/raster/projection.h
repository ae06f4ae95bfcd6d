#pragma once

#include <cmath>

#include "raster/triangle.h"
#include "raster/viewport.h"

// A point projected into the current viewport.
struct TransformedVertex {
    Vec3 view;  // z is already multiplied by the viewport's `ZScale`
    int x = 0;  // pixels
    int y = 0;
    int depth = 0;
    OutCode outCode = 0;

    // The point as a corner of a triangle, with a whole shade, ramp position or palette index.
    ClipVertex WithAttribute(int attribute) const {
        return {{.x = x, .y = y, .depth = depth, .attribute = attribute << kRasterFractionBits}, view};
    }
};

enum class Rounding { kToNearest, kTowardZero };

// A point behind the eye gets a meaningless screen position, but its out code says that it is too near.
inline TransformedVertex ProjectVertex(const Vec3& inView, Rounding rounding) {
    // Floats as large as the limit are whole numbers already, so only those below it need rounding.
    const auto whole = [=](float value) {
        if (rounding == Rounding::kToNearest && std::abs(value) < kProjectedLimit) {
            return static_cast<int>(std::lrint(value));
        }
        return SaturateProjected(value);
    };
    const Viewport& viewport = ViewportState;
    const float scaledZ = inView.z * viewport.ZScale;
    const int x = whole(inView.x / scaledZ) + viewport.CentreX;
    const int y = whole(-inView.y / scaledZ) + viewport.CentreY;
    const int depth = whole(scaledZ * kDepthUnit);
    return {{inView.x, inView.y, scaledZ}, x, y, depth, OutCodeOf(x, y, depth)};
}
