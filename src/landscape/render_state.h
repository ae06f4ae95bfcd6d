#pragma once

#include <array>
#include <cstdint>

#include "landscape/octant.h"
#include "landscape/voxel_height.h"

// The records through which the landscape's layers, the column dispatcher and the column routines talk.
//
// The landscape is drawn by one ray per screen column. A *stretch* is the part of a ray inside one tile, and a *sample*
// one cell of that tile at the layer's level of detail. Map positions count cells, with 16 fraction bits.

struct PTextureSlot;

inline constexpr int kMaxLayers = 8;
inline constexpr int kCellFractionBits = 16;
inline constexpr int kOneCell = 1 << kCellFractionBits;
inline constexpr int kPixelsPerDepth = 4;

// The bits of a stepper mode, which chooses how a stretch is walked. The low three hold the octant.
enum StepperMode : int {
    kStepperOctant = 0x07,
    kStepperVoxels = 0x08,  // the tile has altitudes
    kStepperDoubleSided = 0x10,
    kAllStepperBits = 0x1f,
};

// The bits of a span mode, which chooses how a visible voxel is painted. The low three hold the octant.
enum SpanMode : int {
    kSpanDepth = 0x08,
    kSpanTextured = 0x10,  // colours below 16 name the tile's textures
    kSpanDepthCue = 0x20,  // without effect here: depth cueing is baked into the tiles
    kSpanInterpolated = 0x40,
    kSpanHalfResolution = 0x80,
    kAllSpanBits = 0xff,
};

constexpr void SetModeBit(int& mode, int bit, bool on) { mode = on ? mode | bit : mode & ~bit; }

// The line of sight through the lowest pixel of a screen column that is still to be painted.
struct PVoxelRay {
    static constexpr int kNoLayerDone = -1;
    static constexpr int kFinished = 0x7f;  // at the top of the screen, or off the grid

    std::uint32_t X = 0;
    std::uint32_t Y = 0;
    VoxelHeight RayHeight;       // above `BaseHeight`
    VoxelHeight HeightStep;      // growth of `RayHeight` per sample
    VoxelHeight RowHeight;       // growth of `RayHeight` per screen row; proportional to distance, so also the depth
    VoxelHeight SlopeDelta;      // growth of `HeightStep` per screen row
    VoxelHeight RowHeightDelta;  // growth of `RowHeight` per sample; always equal to `SlopeDelta`
    int ScreenOffset = 0;        // of the next pixel to paint; negative once the top row is painted
    int Distance = 0;            // cells travelled along the major axis
    VoxelHeight BaseHeight;      // of the tile that the ray is in
    int DoneLayer = kFinished;   // the last layer whose far end the ray has passed
};

// A distance on the minor axis, times a column's `SlopeDivider` and shifted right by this, is the number of whole
// slopes in it, without a division. The divider is one more than 2^40 / |Slope| rounded down. For distances below 2^23
// the product overshoots the exact quotient by less than 2^-17, and a quotient that is not whole falls short of the
// next whole number by at least 1 / |Slope|, which is more.
inline constexpr int kSlopeDividerShift = 40;

// The direction of a screen column's ray over the map; constant for a frame.
struct PVoxelColumn {
    int Octant = 0;
    MapAxis MajorAxis = MapAxis::kX;
    std::uint32_t PackedStep = 0;    // |Slope| in the high half, the major axis's cell stride in the low half
    int Slope = 0;                   // movement along the minor axis per cell along the major; less than a cell
    std::uint64_t SlopeDivider = 0;  // see `kSlopeDividerShift`; none for a slope of 0
    int MajorStep = 0;               // one cell, forwards or backwards
    int StepX = 0;
    int StepY = 0;
    std::array<int, kMaxLayers> LayerLimit{};  // each layer's far end, in cells along the major axis
};

struct PVoxelRenderState {
    // Settings and statistics.
    int LayerCount = 0;
    int DefaultLayerLength = 0;
    int LargestRefreshPace = 0;
    unsigned FrameCount = 0;  // views drawn since the layers were built
    bool ZBufferSwitch = true;

    // Bound for a frame. The depth of the four pixels from screen offset o is the word at `ZBufferBase` + o.
    std::uint8_t* ScreenBase = nullptr;
    std::uint8_t* ZBufferBase = nullptr;

    // Bound for a layer.
    int Pitch = 0;
    int LayerIndex = 0;
    int Lod = 0;  // a sample covers 2^Lod cells
    const std::uint8_t* BlendTable = nullptr;

    // Bound for a column.
    PVoxelRay* CurrentRay = nullptr;
    const PVoxelColumn* CurrentColumn = nullptr;
    int ColumnStepX = 0;
    int ColumnStepY = 0;

    // Bound for a tile and octant.
    int LastOctant = -1;
    const std::uint8_t* TexelBase = nullptr;     // the tile's cells at the layer's level and depth-cue set
    const PTextureSlot* TextureTable = nullptr;  // its sixteen textures, likewise
    int HeightShift = 0;                         // turns an altitude byte into a height
    int HeightShiftLow = 0;                      // the same for an altitude with 16 fraction bits

    // Bound for a stretch.
    int SampleCount = 0;
    int TileX = 0;  // where in the tile the stretch starts
    int TileY = 0;

    // The sample in hand and the one painted before it. Only the plain column routines keep these here: the
    // renderer's own hold them in registers.
    int TexelIndex = 0;
    VoxelHeight TerrainHeight;
    std::uint8_t SampleColour = 0;
    bool SpanPrimed = false;
    VoxelHeight PrevSampleHeight;
    VoxelHeight PrevRowHeight;
    std::uint8_t PrevSampleColour = 0;
};

// The settings and the frame's and layer's bindings. Each band of columns is drawn with a copy of its own, in which the
// dispatcher binds the rest.
inline PVoxelRenderState VoxelState;
