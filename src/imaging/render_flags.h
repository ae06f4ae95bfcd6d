#pragma once

#include <cstdint>

// How a surface is drawn. Each shader has its share of these bits, a render object's flags are the OR of its shaders',
// and the rasterizer chooses its triangle filler by them.
namespace RenderFlags {

inline constexpr std::uint32_t kTextured = 0x1;
inline constexpr std::uint32_t kLit = 0x2;
inline constexpr std::uint32_t kGouraud = 0x4;
inline constexpr std::uint32_t kBump = 0x8;  // the texture has two bytes a texel: colour and height
inline constexpr std::uint32_t kAdditive = 0x10;
inline constexpr std::uint32_t kColourKey = 0x20;
inline constexpr std::uint32_t kTranslucentRuns = 0x80;  // scene sprites blend their translucent runs
inline constexpr std::uint32_t kBlendRamp = 0x100;
inline constexpr std::uint32_t kDescendingRamp = 0x200;  // with kBlendRamp
inline constexpr std::uint32_t kPerspective = 0x400;
inline constexpr std::uint32_t kInterpolatedDepthTest = 0x1000;
inline constexpr std::uint32_t kConstantDepthTest = 0x2000;
inline constexpr std::uint32_t kDepthTestByDistance = 0x4000;  // a mesh picks one of the two tests itself

}  // namespace RenderFlags
