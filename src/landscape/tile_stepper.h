#pragma once

#include <cstddef>
#include <cstdint>

#include "landscape/render_state.h"

// A ray's place in a tile, moved a sample at a time without a test of direction.
//
// One 32-bit word holds the fraction of the minor axis in its high half and the major axis's share of the cell offset
// in its low half. A single addition or subtraction moves both, and its carry moves the ray into the next row or
// column. Where the two axes run in opposite senses, the fraction is kept inverted.
template <int Octant>
class TileCursor {
public:
    static constexpr MapAxis kMajorAxis = MajorAxisOf(Octant);
    static constexpr MapAxis kMinorAxis = MinorAxisOf(Octant);

    explicit TileCursor(const PVoxelRenderState& state) : step_(state.CurrentColumn->PackedStep) {
        const int columnOffset = (state.TileX >> kCellFractionBits) * CellStride(MapAxis::kX);
        const int rowOffset = (state.TileY >> kCellFractionBits) * CellStride(MapAxis::kY);
        const auto minor = static_cast<std::uint32_t>(kMinorAxis == MapAxis::kX ? state.TileX : state.TileY);
        const auto major = static_cast<std::uint32_t>(kMajorAxis == MapAxis::kX ? columnOffset : rowOffset);
        cellOffset_ = rowOffset + columnOffset;
        position_ = (kInverted ? ~minor : minor) << kCellFractionBits | major;
    }

    // Of the voxel cell under the ray, in bytes from the tile's first.
    std::ptrdiff_t CellOffset() const { return cellOffset_; }

    // How near the ray passes to the cell's lower-numbered neighbour on the minor axis, as a fraction of 2^32. Its
    // complement is the nearness to the other neighbour.
    std::uint32_t NearnessToPrevious() const { return kInverted ? position_ : ~position_; }

    void Advance() {
        const bool carry = MajorGrows(Octant) ? __builtin_add_overflow(position_, step_, &position_)
                                              : __builtin_sub_overflow(position_, step_, &position_);
        cellOffset_ += kMajorMove + (-std::ptrdiff_t{carry} & kMinorMove);
    }

private:
    static constexpr bool kInverted = MajorGrows(Octant) != MinorGrows(Octant);
    static constexpr int kMajorMove = MajorGrows(Octant) ? CellStride(kMajorAxis) : -CellStride(kMajorAxis);
    static constexpr int kMinorMove = MinorGrows(Octant) ? CellStride(kMinorAxis) : -CellStride(kMinorAxis);

    std::uint32_t step_;
    std::uint32_t position_;
    std::ptrdiff_t cellOffset_;
};

// What a stepper knows of a voxel that rises above the ray.
struct SampleState {
    int left;  // samples still to take in the stretch, this one included
    std::ptrdiff_t cellOffset;
    std::uint32_t nearnessToPrevious;
    std::uint8_t colour;
    VoxelHeight top;
};

// The cells of a tile with altitudes. The height shift that turns an altitude byte into a height is built in for the
// shifts that the game's tiles use, which keeps it out of a register and the shifts by a constant; any other is read
// from the state.
inline constexpr int kAnyHeightShift = -1;

template <int FixedShift = kAnyHeightShift>
class VoxelCells {
public:
    explicit VoxelCells(const PVoxelRenderState& state) : cells_(state.TexelBase), heightShift_(state.HeightShift) {}

    std::uint8_t Colour(std::ptrdiff_t offset) const { return cells_[offset]; }
    int Altitude(std::ptrdiff_t offset) const { return cells_[offset + 1]; }
    VoxelHeight Top(std::ptrdiff_t offset) const { return Altitude(offset) << HeightShift(); }

    // A share, in fractions of 2^32, of one step of altitude.
    VoxelHeight PartOfStep(std::uint32_t share) const { return static_cast<int>(share >> (32 - HeightShift())); }

private:
    int HeightShift() const {
        if constexpr (FixedShift == kAnyHeightShift) return heightShift_;
        return FixedShift;
    }

    const std::uint8_t* cells_;
    int heightShift_;
};

// The cells of a flat tile: a colour byte each, all at the base height.
class FlatCells {
public:
    explicit FlatCells(const PVoxelRenderState& state) : cells_(state.TexelBase) {}

    std::uint8_t Colour(std::ptrdiff_t offset) const { return cells_[offset >> 1]; }
    static VoxelHeight Top(std::ptrdiff_t) { return 0; }

private:
    const std::uint8_t* cells_;
};

// The tile stepper; see `StretchRoutine`. Each sample compares the cell in which it starts with the ray's height where
// it ends. Everything is copied into locals first, since a pixel store could alias any of the shared state.
template <int Octant, class Cells, class Span, class Painter>
[[gnu::flatten]] bool StepTile(const PVoxelRenderState& state) {
    const Cells cells{state};
    const int sampleCount = state.SampleCount;
    TileCursor<Octant> cursor{state};
    Painter column{state};
    Span span{state};

    // The loop counts down and leaves the sample's index, and with it the row height, to be worked out at a hit: the
    // count is read again there so that the compiler does not carry them through every sample.
    for (int left = sampleCount; left > 0; --left, cursor.Advance()) {
        column.StepForward();
        const std::ptrdiff_t offset = cursor.CellOffset();
        const VoxelHeight top = cells.Top(offset);
        if (top <= column.RayHeight()) [[likely]] {
            continue;
        }
        column.ReachSample(state.SampleCount - left);
        const SampleState sample{left, offset, cursor.NearnessToPrevious(), cells.Colour(offset), top};
        if (!span.Paint(column, cells, sample)) {
            state.CurrentRay->ScreenOffset = column.ScreenOffset();
            return true;
        }
    }
    column.ReachSample(sampleCount - 1);
    column.Store(*state.CurrentRay);
    return false;
}
