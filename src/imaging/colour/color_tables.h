#pragma once

#include <cstdint>

#include "imaging/colour/color_lut.h"

// The colour tables that all renderers share. Each is null until BuildColorTables first builds it; from then until
// ReleaseColorTables it stays the same object, with its entries at the same address. The blends are indexed (source
// colour, destination colour).

inline PColorLut* Average25 = nullptr;  // the source at an opacity of 25 %
inline PColorLut* Average50 = nullptr;
inline PColorLut* Average75 = nullptr;
inline PColorLut* Adder = nullptr;
inline PColorLut* Subber = nullptr;          // destination less source
inline PColorLut* AlphaMix = nullptr;        // the brighter the source, the more it dims what it is added to
inline PColorLut* DepthCueing = nullptr;     // (level 0 ... 255, colour)
inline PColorLut* LinearRampUp = nullptr;    // (colour, step 0 ... 63): from black to the colour at 32, and back
inline PColorLut* LinearRampDown = nullptr;  // (colour, step 0 ... 63): from the colour to black at 32, and back
inline PColorLut* AverageCC = nullptr;       // like Average50, but a texture code yields to the other colour
inline PColorLut* AverageCC2 = nullptr;      // the source's hue on the destination's inverted brightness

// The bits of ColorTableFlags.
namespace ColorTables {

inline constexpr std::uint32_t kAverage25 = 0x1;
inline constexpr std::uint32_t kAverage50 = 0x2;
inline constexpr std::uint32_t kAverage75 = 0x4;
inline constexpr std::uint32_t kAdder = 0x8;
inline constexpr std::uint32_t kSubber = 0x10;
inline constexpr std::uint32_t kDepthCueing = 0x20;
inline constexpr std::uint32_t kLinearRampDown = 0x40;
inline constexpr std::uint32_t kLinearRampUp = 0x80;
inline constexpr std::uint32_t kAlphaMix = 0x100;
inline constexpr std::uint32_t kAverageCC = 0x200;  // both of them
inline constexpr std::uint32_t kAll = 0xFFFF;

}  // namespace ColorTables

// Which tables BuildColorTables builds.
inline std::uint32_t ColorTableFlags = ColorTables::kAll;
inline void SetColorTableFlags(std::uint32_t flags) { ColorTableFlags = flags; }

// Builds the flagged tables for the CurrentRemap; without one their entries stay as they are. The arguments shape
// DepthCueing only: the colour that it fades towards, and that colour's share, at its first level and past its last.
void BuildColorTables(Colour rampStart, Colour rampEnd, float weightStart, float weightEnd);

void ReleaseColorTables();
