#pragma once

#include <array>
#include <cstdint>

#include "imaging/colour/colour.h"

inline constexpr int kReservedColourCount = 16;
inline constexpr std::uint8_t kNotReserved = 255;

// The colours that keep the first sixteen entries of a landscape's palette. Textured tiles use them as texture codes.
inline constexpr std::array<Colour, kReservedColourCount> ReservedColours{{
    {0, 0, 0},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
    {1, 1, 1},
    {254, 1, 1},
    {1, 254, 1},
    {254, 254, 1},
    {1, 1, 254},
    {254, 1, 254},
    {1, 254, 254},
    {254, 254, 254},
}};

// The colour's place in ReservedColours, or kNotReserved.
constexpr std::uint8_t ReservedColourIndex(Colour colour) {
    for (std::uint8_t index = 0; index < kReservedColourCount; ++index) {
        if (SameRgb(ReservedColours[index], colour)) return index;
    }
    return kNotReserved;
}

constexpr bool IsReservedColour(Colour colour) { return ReservedColourIndex(colour) != kNotReserved; }
