#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "landscape/column_painter.h"
#include "landscape/render_state.h"
#include "landscape/tile_stepper.h"
#include "world/terrain/textured_tile.h"

// A span paints the part of a voxel that rises above the ray. One is made for each stretch; its `Paint` returns false
// once the column has reached the top of the screen. `Interrupt` and `kObeysBestTexturing` serve `SpanTextured`.

// The voxel's own colour.
class SpanPlain {
public:
    explicit SpanPlain(const PVoxelRenderState&) {}

    template <class Painter, class Cells>
    bool Paint(Painter& column, const Cells&, const SampleState& sample) {
        return column.PaintUpTo(sample.top, SolidColour{sample.colour});
    }

    static constexpr bool kObeysBestTexturing = true;
    void Interrupt() {}
};

// `condition ? a : b` in a form that the compiler will not turn into a branch. The choices made for a voxel follow the
// terrain, which the processor cannot predict, and a wrong guess costs more than working out both alternatives.
constexpr int Select(bool condition, int a, int b) { return b ^ ((a ^ b) & -int{condition}); }

// Turns the steps between voxels into slopes, and the edges between their colours into blends.
//
// Across the ray, the top slopes down towards a lower neighbour, and the half of the cell beside the previous neighbour
// takes on some of its colour. Along the ray, the lower half of the rise from the sample before is blended with that
// sample. Neither reaches over a tile's edge.
template <int Octant>
class SpanInterpolated {
public:
    explicit SpanInterpolated(const PVoxelRenderState& state)
        : state_(state), minorMask_(((kTileCells >> state.Lod) - 1) * kNeighbour) {}

    template <class Painter, class Cells>
    bool Paint(Painter& column, const Cells& cells, const SampleState& sample) {
        const std::ptrdiff_t cell = sample.cellOffset;
        const auto line = static_cast<unsigned>(cell & minorMask_);
        if (line - kNeighbour >= minorMask_ - kNeighbour) [[unlikely]] {
            return PaintOnEdgeLine(column, cells, sample, line == 0);
        }
        const int rise = cells.Altitude(cell) - cells.Altitude(cell - kNeighbour);
        const int fall = std::max(cells.Altitude(cell) - cells.Altitude(cell + kNeighbour), 0);
        const VoxelHeight dropToPrevious = cells.PartOfStep(sample.nearnessToPrevious) * rise;
        const VoxelHeight dropToNext = cells.PartOfStep(~sample.nearnessToPrevious) * fall;
        return PaintSloped(column, cells, sample,
                           sample.top - Select(rise > 0, dropToPrevious.Units(), dropToNext.Units()));
    }

    static constexpr bool kObeysBestTexturing = false;
    void Interrupt() { previous_.left = kNoSample; }

private:
    static constexpr int kNeighbour = CellStride(MinorAxisOf(Octant));
    static constexpr int kLongestGap = 2;                              // samples
    static constexpr int kNoSample = std::numeric_limits<int>::max();  // farther back than any gap
    static constexpr std::uint32_t kHalfWay = 1u << 31;

    struct Previous {
        int left = kNoSample;
        VoxelHeight top;
        std::uint8_t colour = 0;
    };

    // The first and the last line of cells across the ray have a neighbour on one side only. A voxel there that does
    // not slope towards it keeps its full height and its own colour.
    template <class Painter, class Cells>
    bool PaintOnEdgeLine(Painter& column, const Cells& cells, const SampleState& sample, bool firstLine) {
        const int rise =
            firstLine ? 0 : cells.Altitude(sample.cellOffset) - cells.Altitude(sample.cellOffset - kNeighbour);
        if (rise <= 0) {
            previous_ = {sample.left, sample.top, sample.colour};
            return column.PaintUpTo(sample.top, SolidColour{sample.colour});
        }
        return PaintSloped(column, cells, sample, sample.top - cells.PartOfStep(sample.nearnessToPrevious) * rise);
    }

    // Paints the voxel up to its sloped top, blended with its neighbours unless the sample before lies too far back.
    template <class Painter, class Cells>
    bool PaintSloped(Painter& column, const Cells& cells, const SampleState& sample, VoxelHeight top) {
        const Previous previous = previous_;
        previous_ = {sample.left, top, sample.colour};
        if (top < column.RayHeight()) return true;
        if (previous.left - sample.left > kLongestGap) return column.PaintUpTo(top, SolidColour{sample.colour});

        const bool nearNeighbour = sample.nearnessToPrevious >= kHalfWay;
        const int besideNeighbour = Blend(cells.Colour(sample.cellOffset - kNeighbour), sample.colour);
        const int upper = Select(nearNeighbour, besideNeighbour, sample.colour);
        const int lower = Blend(previous.colour, upper);
        const VoxelHeight middle = (top + previous.top).Units() >> 1;
        // The lower band has at least one row, and reaches the middle even where that lies above the top.
        return column.PaintUpTo(middle, SolidColour{static_cast<std::uint8_t>(lower)}) &&
               column.PaintWhileAtMost(top, SolidColour{static_cast<std::uint8_t>(upper)});
    }

    // Only a blended voxel needs the table, so it is read from the state there rather than held through the stretch.
    std::uint8_t Blend(unsigned first, unsigned second) const { return state_.BlendTable[first << 8 | second]; }

    const PVoxelRenderState& state_;
    unsigned minorMask_;  // the bits of a cell offset that count along the minor axis
    Previous previous_;
};

// One vertical strip of a wall texture, as a colour source. It is anchored at the tile's base height.
struct TextureStrip {
    const std::uint8_t* texels;
    int baseRow;
    int lod;

    std::uint8_t operator()(VoxelHeight rayHeight) const {
        return texels[static_cast<std::uint8_t>(baseRow - (rayHeight.Units() >> VoxelHeight::kTexelShift)) >> lod];
    }
};

// Paints the colours below 16 from the tile's textures, at their full height, and leaves the rest to another span.
template <int Octant, class ColourSpan>
class SpanTextured {
public:
    explicit SpanTextured(const PVoxelRenderState& state) : state_(state), colours_(state) {}

    template <class Painter, class Cells>
    bool Paint(Painter& column, const Cells& cells, const SampleState& sample) {
        if (sample.colour >= kTextureSlots) [[likely]] {
            return colours_.Paint(column, cells, sample);
        }
        colours_.Interrupt();
        const PTextureSlot& slot = state_.TextureTable[sample.colour];
        if (!slot.texels) return column.PaintUpTo(sample.top, SolidColour{sample.colour});
        return column.PaintUpTo(sample.top, StripAt(slot, sample));
    }

private:
    static constexpr int kStripBytes = 256;
    static constexpr int kStripShift = kCellFractionBits - 1;  // two strips to a cell
    static constexpr unsigned kLastStrip = 255;
    static constexpr int kRowAtBaseHeight = 254;

    // Even slots run along x and odd slots along y, unless best texturing turns them to face the ray.
    TextureStrip StripAt(const PTextureSlot& slot, const SampleState& sample) const {
        const bool facesRay = ColourSpan::kObeysBestTexturing && (slot.vShift & kBestTexturingFlag) != 0;
        const bool alongY = facesRay ? MovesAlongX(Octant) : sample.colour % 2 != 0;
        const int index = state_.SampleCount - sample.left;
        const int place =
            alongY ? state_.TileY + index * state_.ColumnStepY : state_.TileX + index * state_.ColumnStepX;
        const unsigned strip = static_cast<unsigned>(place >> kStripShift) + slot.hShift;
        return {slot.texels + (strip & kLastStrip >> state_.Lod) * kStripBytes,
                kRowAtBaseHeight - static_cast<std::uint8_t>(slot.vShift), state_.Lod};
    }

    const PVoxelRenderState& state_;
    ColourSpan colours_;
};
