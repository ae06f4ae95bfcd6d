#pragma once

#include "datagen/kit/drawing/canvas.h"

namespace datagen {

inline constexpr int kPortraitCount = 20, kPortraitSize = 80;

// By the pilot's index, from 0.
Canvas Portrait(int pilot);

}  // namespace datagen
