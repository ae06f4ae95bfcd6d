#pragma once

// Octant k holds the ray directions from k × 45° to (k + 1) × 45°. A ray at angle a moves cos a map columns (x) and
// -sin a map rows (y) per unit of length. Along its major axis it crosses one whole cell a sample.
inline constexpr int kOctantCount = 8;

enum class MapAxis { kX, kY };

constexpr bool MovesAlongX(int octant) { return ((octant + 1) & 2) == 0; }
constexpr bool XGrows(int octant) { return ((octant + 2) & 4) == 0; }
constexpr bool YGrows(int octant) { return (octant & 4) != 0; }

constexpr MapAxis MajorAxisOf(int octant) { return MovesAlongX(octant) ? MapAxis::kX : MapAxis::kY; }
constexpr MapAxis MinorAxisOf(int octant) { return MovesAlongX(octant) ? MapAxis::kY : MapAxis::kX; }
constexpr bool MajorGrows(int octant) { return MovesAlongX(octant) ? XGrows(octant) : YGrows(octant); }
constexpr bool MinorGrows(int octant) { return MovesAlongX(octant) ? YGrows(octant) : XGrows(octant); }

// A voxel cell is two bytes, colour then altitude, and at every level of detail the rows lie 128 cells apart.
constexpr int CellStride(MapAxis axis) { return axis == MapAxis::kX ? 2 : 256; }
