#pragma once

// The plain column routines: a second, self-contained way to draw a landscape column, as separate steppers and drawers
// that keep everything in `VoxelState` and its current ray. The game does not use them.
//
// They differ from the landscape renderer's own routines in what they expect there. `LayerIndex` is the level of
// detail; `TileX` and `TileY` count full-size cells at every level; `LastOctant` is the column's octant; and
// `ZBufferBase` must hold one 32-bit depth per *pixel*, and one more, which is four times the shared depth buffer.

// Returns 1 when the column has reached the top of the image, else 0.
using ColumnRoutine = int (*)();

// A stepper takes `SampleCount` steps (one or more, all inside the tile) and calls `ColumnSpanRoutine` for each cell
// whose top is at or above the ray. Clear `SpanPrimed` before each call.
enum class ColumnStepper {
    kFlat,  // one-byte cells; only with the solid and the textured drawer
    kVoxel,
    kVoxelTwoCell,  // tests the cell after the move along the minor axis, and draws the one before it as well
};

// A drawer paints upwards until the ray has passed over the cell.
enum class ColumnDrawer {
    kSolid,
    kTextured,                              // colours below 16 come from `ColumnTextureSlots`
    kInterpolated,                          // colours are mixed with the neighbour's and the previous voxel's
    kInterpolatedAltitude,                  // and the top slopes towards a lower neighbour
    kTexturedBlended,                       // textures, and `kInterpolatedAltitude` for other colours
    kTexturedAltitude,                      // textures and sloping tops, no mixing
    kTexturedInterpolatedSameSlotAltitude,  // as the next, but only beside a cell of the same texture
    kTexturedInterpolatedAltitude,          // as `kTexturedBlended`, and textures along the minor axis slope too
};

// The half variants also paint the pixel to the right. Both depth variants write that pixel's depth too.
enum class ColumnVariant { kFull, kFullWithDepth, kHalf, kHalfWithDepth };

inline constexpr int kColumnStepperCount = 3;
inline constexpr int kColumnDrawerCount = 8;
inline constexpr int kColumnVariantCount = 4;
inline constexpr int kColumnRoutineCount = kColumnStepperCount + kColumnVariantCount * kColumnDrawerCount;

// An octant's routines in order: the steppers, then the drawers of each variant. Null beyond them.
ColumnRoutine ColumnRoutineAt(int octant, int position);

ColumnRoutine ColumnRoutineFor(int octant, ColumnStepper stepper);
ColumnRoutine ColumnRoutineFor(int octant, ColumnDrawer drawer, ColumnVariant variant);

// The drawer that the steppers call; it must be of their octant.
inline ColumnRoutine ColumnSpanRoutine = nullptr;
