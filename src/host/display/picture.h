#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace host {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

using Palette = std::array<Rgb, 256>;

// Palette indices, row by row from the top with no gaps, and the colours that they stand for.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    Palette palette;
};

}  // namespace host
