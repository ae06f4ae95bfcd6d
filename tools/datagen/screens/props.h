#pragma once

#include "datagen/kit/drawing/canvas.h"
#include "datagen/models/liveries.h"

// What the slides put in front of their landscapes.
namespace datagen {

// Landscapes and models have hard edges, so they are drawn this much larger and reduced.
inline constexpr int kFineness = 2;

// How a vehicle stands in a picture. At a heading of 180 it comes straight at the eye.
struct Pose {
    Point at;
    float scale;  // pixels to the model's unit
    float heading, bank = 0, dip = 14;
    float hover = 92;  // above its shadow, in the model's units
};

// The vehicle on its four jets, with its shadow.
void Hover(Canvas& slide, const Livery& livery, const Pose& pose);

// Light that swells from a tail to a head.
void Streak(Canvas& slide, Point tail, Point head, float width, const Gradient& fire);

void Fireball(Canvas& slide, Point centre, float radius);
void Firework(Canvas& slide, Point centre, float radius, const Gradient& fire);

}  // namespace datagen
