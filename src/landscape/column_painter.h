#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "landscape/render_state.h"

// Colour sources give the colour of the row in which the ray has a given height.
struct SolidColour {
    std::uint8_t colour;
    std::uint8_t operator()(VoxelHeight) const { return colour; }
};

// A screen column and the working copy of its ray. Painting a row tilts the ray up to pass through the row above.
// The painting functions return false once the top row of the screen is painted, which ends the column.
template <bool HalfResolution, bool WritesDepth>
class ColumnPainter {
public:
    explicit ColumnPainter(const PVoxelRenderState& state)
        : pixels_(state.ScreenBase),
          depths_(state.ZBufferBase),
          pitch_(state.Pitch),
          offset_(state.CurrentRay->ScreenOffset),
          rayHeight_(state.CurrentRay->RayHeight),
          heightStep_(state.CurrentRay->HeightStep),
          firstRowHeight_(state.CurrentRay->RowHeight),
          slopeDelta_(state.CurrentRay->SlopeDelta) {}

    VoxelHeight RayHeight() const { return rayHeight_; }
    int ScreenOffset() const { return static_cast<int>(offset_); }

    void StepForward() { rayHeight_ += heightStep_; }

    // Brings the row height, which grows by `slopeDelta_` with every sample, up to the sample with this index in the
    // stretch. Only painting needs it, so it is worked out there rather than carried through every sample.
    void ReachSample(int index) { rowHeight_ = firstRowHeight_ + slopeDelta_ * (index + 1); }

    // Paints one row, and more while the ray stays at or below `limit`.
    template <class Source>
    [[nodiscard]] bool PaintUpTo(VoxelHeight limit, Source source) {
        do {
            if (!PaintRow(source(rayHeight_))) return false;
        } while (rayHeight_ <= limit);
        return true;
    }

    // Paints rows while the ray stays at or below `limit`: none if it is above already.
    template <class Source>
    [[nodiscard]] bool PaintWhileAtMost(VoxelHeight limit, Source source) {
        while (rayHeight_ <= limit) {
            if (!PaintRow(source(rayHeight_))) return false;
        }
        return true;
    }

    void Store(PVoxelRay& ray) const {
        ray.RayHeight = rayHeight_;
        ray.HeightStep = heightStep_;
        ray.RowHeight = rowHeight_;
        ray.ScreenOffset = ScreenOffset();
    }

private:
    bool PaintRow(std::uint8_t colour) {
        pixels_[offset_] = colour;
        if constexpr (HalfResolution) pixels_[offset_ + 1] = colour;
        if constexpr (WritesDepth) {
            const std::uint32_t depth = rowHeight_.Bits();
            std::memcpy(depths_ + offset_, &depth, sizeof depth);
        }
        heightStep_ += slopeDelta_;
        rayHeight_ += rowHeight_;
        offset_ -= pitch_;
        return offset_ >= 0;
    }

    std::uint8_t* pixels_;
    std::uint8_t* depths_;
    std::ptrdiff_t pitch_;
    std::ptrdiff_t offset_;
    VoxelHeight rayHeight_;
    VoxelHeight heightStep_;
    VoxelHeight firstRowHeight_;  // before the stretch's first sample
    VoxelHeight rowHeight_;
    VoxelHeight slopeDelta_;
};
