#pragma once

// The measures of the ground. Columns run along +x and rows along -z.

inline constexpr int kMapCellSize = 8;  // world units along a map cell's side, and in one step of altitude
inline constexpr int kTileShift = 7;
inline constexpr int kTileCells = 1 << kTileShift;           // map cells along a tile's side
inline constexpr int kTileSize = kTileCells * kMapCellSize;  // world units along a tile's, and a world cell's, side

// What belongs to a world is named after the first characters of the world's name.
inline constexpr int kWorldPrefixLength = 3;
