#pragma once

#include <cmath>

#include "datagen/kit/colour/rgba.h"
#include "datagen/kit/drawing/point.h"

// How light falls off round its source.
namespace datagen {

// 1 at no offset, about a third at `width`, and all but gone at twice that.
inline float Bell(float offset, float width) { return std::exp(-offset * offset / (width * width)); }

// A bright core with rays, at the origin. It ends at a radius of 1.
inline float Glare(Point p, float width, int rays, float rayStrength) {
    const float radius = Length(p);
    const float ray = std::pow(std::abs(Polar(AngleOf(p) * rays / 2).x), 4 + 40 * radius);
    return (0.7f * Bell(radius, width) + 0.3f * (1 - radius) + rayStrength * ray * (1 - radius)) *
           SmoothStep(1, 0.6f, radius);
}

}  // namespace datagen
