#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "imaging/blit/sprite_blit.h"

// What the blitter makes of a sampled colour, and whether it may write it.
namespace blit {

// A row of the frame buffer. When enlarging, it stands for a group of rows that show the same source row: all of them
// get what the first one gets, whatever their own background and depth.
struct FrameRow {
    std::uint8_t* pixels;
    std::ptrdiff_t offset;  // of `pixels` in the frame buffer
    int pitch;
    int groupRows;
};

struct Opaque {
    static bool Draws(std::uint8_t) { return true; }
    std::uint8_t operator()(std::uint8_t colour, const FrameRow&, int) const { return colour; }
};

struct Recoloured : Opaque {
    const std::uint8_t* colours;
    std::uint8_t operator()(std::uint8_t colour, const FrameRow&, int) const { return colours[colour]; }
};

struct Blended : Opaque {
    const std::uint8_t* table;
    int shift;
    std::uint8_t operator()(std::uint8_t colour, const FrameRow& row, int x) const {
        return table[(colour << shift) + row.pixels[x]];
    }
};

struct Displaced : Blended {
    std::int64_t displacement;
    std::uint8_t operator()(std::uint8_t colour, const FrameRow& row, int x) const {
        const auto behind = static_cast<int>(std::clamp<std::int64_t>(x + displacement, 0, row.pitch - 1));
        return Blended::operator()(colour, row, behind);
    }
};

template <class Mode>
struct Keyed : Mode {
    static bool Draws(std::uint8_t colour) { return colour != kTransparentColour; }
};

struct NoDepthTest {
    bool Passes(std::ptrdiff_t) const { return true; }
};

struct DepthTest {
    const std::uint32_t* buffer;  // one depth for four frame-buffer bytes
    std::uint32_t depth;
    bool Passes(std::ptrdiff_t frameOffset) const { return buffer[frameOffset >> 2] >= depth; }
};

// The one pixel loop. Everything comes by value, so that writing a byte cannot be taken to have changed it.
template <class Sampler, class Mode, class Test>
void FillSpan(FrameRow row, int begin, int end, Sampler sampler, Mode mode, Test test) {
    for (int x = begin; x < end; ++x) {
        const std::uint8_t colour = sampler.Next();
        if (!Mode::Draws(colour) || !test.Passes(row.offset + x)) continue;
        const std::uint8_t pixel = mode(colour, row, x);
        row.pixels[x] = pixel;
        for (int below = 1; below < row.groupRows; ++below) row.pixels[below * row.pitch + x] = pixel;
    }
}

}  // namespace blit
