#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/display/screen.h"

// Sets the top-left width x height pixels of a screen, or as many as it has, to colourAt(x, y).
template <class ColourAt>
void PaintScreen(PScreen& screen, int width, int height, ColourAt colourAt) {
    std::uint8_t* const frame = screen.Lock();
    if (!frame) return;
    width = std::min(width, screen.Width());
    height = std::min(height, screen.Height());
    for (int y = 0; y < height; ++y) {
        std::uint8_t* const row = frame + std::ptrdiff_t{y} * screen.Pitch();
        for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(colourAt(x, y));
    }
    screen.Unlock();
}
