#pragma once

#include "datagen/arenas/plan/plan.h"
#include "datagen/kit/drawing/canvas.h"

namespace datagen {

// The full circle of an arena's sky as the renderer wraps it: clouds, sun, moons and far mountains.
Canvas PaintSky(const Plan& plan);

}  // namespace datagen
