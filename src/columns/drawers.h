#pragma once

#include <cstdint>
#include <cstring>

#include "columns/column_routines.h"
#include "columns/smoothing.h"
#include "columns/texture_slots.h"
#include "landscape/column_painter.h"
#include "landscape/render_state.h"

// The steps from which the column drawers are put together. Each returns false once the top row is painted.
template <MapAxis Minor, ColumnVariant Variant>
class ColumnBrush {
public:
    // One row, and more while the ray stays at or below `limit`.
    template <class Source>
    static bool PaintUpTo(VoxelHeight limit, Source&& source) {
        PVoxelRay& ray = *VoxelState.CurrentRay;
        do {
            Store(ray.ScreenOffset, source(ray.RayHeight), ray.RowHeight);
            ray.ScreenOffset -= VoxelState.Pitch;
            if (ray.ScreenOffset < 0) return false;
            ray.RayHeight += ray.RowHeight;
            ray.HeightStep += ray.SlopeDelta;
        } while (ray.RayHeight <= limit);
        return true;
    }

    static bool Solid(std::uint8_t colour) { return PaintUpTo(VoxelState.TerrainHeight, SolidColour{colour}); }

    // In two bands if there is a previous voxel to mix with. A top below the ray paints nothing.
    static bool Mixed(const SmoothedCell<Minor>& cell, std::uint8_t colour) {
        if (RayIsAboveTop()) return true;
        if (!FollowsPreviousVoxel()) return Solid(colour);
        const ColourBands bands = cell.Bands();
        return PaintUpTo(bands.split, SolidColour{bands.lower}) && (RayIsAboveTop() || Solid(bands.upper));
    }

    // `colour` names the slot going in and is the last texel painted coming out.
    static bool Textured(std::uint8_t& colour, TextureRule rule) {
        ColumnTexture texture{colour, rule};
        const bool goesOn = PaintUpTo(VoxelState.TerrainHeight, texture);
        colour = texture.LastTexel();
        return goesOn;
    }

private:
    static constexpr bool kHalf = Variant == ColumnVariant::kHalf || Variant == ColumnVariant::kHalfWithDepth;
    static constexpr bool kDepth = Variant == ColumnVariant::kFullWithDepth || Variant == ColumnVariant::kHalfWithDepth;

    static bool RayIsAboveTop() { return VoxelState.TerrainHeight < VoxelState.CurrentRay->RayHeight; }

    static void Store(int offset, std::uint8_t colour, VoxelHeight depth) {
        std::memset(VoxelState.ScreenBase + offset, colour, kHalf ? 2 : 1);
        if constexpr (kDepth) {
            const std::uint32_t pair[] = {depth.Bits(), depth.Bits()};
            std::memcpy(VoxelState.ZBufferBase + offset * sizeof pair[0], pair, sizeof pair);
        }
    }
};

// Which interior cells that name a texture have their tops lowered.
enum class TextureSlope { kNone, kAll, kAlongMinorAxis, kAlongMinorAxisBesideSameSlot };

// What a smoothing drawer does with an interior cell. All of them paint a border cell at its stored height and unmixed.
struct SmoothingRules {
    bool lowersColours = true;
    bool mixesColours = true;
    bool textures = true;
    TextureSlope textureSlope = TextureSlope::kNone;
};

constexpr SmoothingRules RulesOf(ColumnDrawer drawer) {
    using enum ColumnDrawer;
    switch (drawer) {
        case kInterpolated: return {.lowersColours = false, .textures = false};
        case kInterpolatedAltitude: return {.textures = false};
        case kTexturedAltitude: return {.mixesColours = false, .textureSlope = TextureSlope::kAll};
        case kTexturedInterpolatedSameSlotAltitude:
            return {.textureSlope = TextureSlope::kAlongMinorAxisBesideSameSlot};
        case kTexturedInterpolatedAltitude: return {.textureSlope = TextureSlope::kAlongMinorAxis};
        default: return {};
    }
}

template <MapAxis Minor>
bool TextureSlopes(TextureSlope slope, const SmoothedCell<Minor>& cell, std::uint8_t code) {
    const bool alongMinorAxis = (code % 2 != 0) == (Minor == MapAxis::kY);
    switch (slope) {
        case TextureSlope::kNone: return false;
        case TextureSlope::kAll: return true;
        case TextureSlope::kAlongMinorAxis: return alongMinorAxis;
        case TextureSlope::kAlongMinorAxisBesideSameSlot: return alongMinorAxis && cell.PreviousColour() == code;
    }
    return false;
}

// `colour` is the cell's going in, and coming out the one that the next voxel mixes with.
template <ColumnDrawer Drawer, MapAxis Minor, ColumnVariant Variant>
bool PaintSmoothed(std::uint8_t& colour) {
    using Brush = ColumnBrush<Minor, Variant>;
    constexpr SmoothingRules kRules = RulesOf(Drawer);
    const SmoothedCell<Minor> cell{kRules.textures ? BorderRule::kByCellNumber : BorderRule::kByOffset};

    if (kRules.textures && colour < kTextureSlots) {
        // A drawer that never slopes textures has no border for them.
        if (kRules.textureSlope != TextureSlope::kNone && !cell.IsInterior()) {
            return Brush::Textured(colour, TextureRule::kParity);
        }
        if (TextureSlopes(kRules.textureSlope, cell, colour)) cell.LowerTop();
        return Brush::Textured(colour, TextureRule::kBestTexturing);
    }
    if (!cell.IsInterior()) return Brush::Solid(colour);
    if (kRules.lowersColours) cell.LowerTop();
    return kRules.mixesColours ? Brush::Mixed(cell, colour) : Brush::Solid(colour);
}

// See `ColumnDrawer`.
template <ColumnDrawer Drawer, MapAxis Minor, ColumnVariant Variant>
int ColumnDraw() {
    using Brush = ColumnBrush<Minor, Variant>;
    std::uint8_t colour = VoxelState.TexelBase[VoxelState.TexelIndex];
    bool goesOn = false;
    if constexpr (Drawer != ColumnDrawer::kSolid && Drawer != ColumnDrawer::kTextured) {
        goesOn = PaintSmoothed<Drawer, Minor, Variant>(colour);
        if (goesOn) RecordVoxel(colour);
    } else if (Drawer == ColumnDrawer::kTextured && colour < kTextureSlots) {
        goesOn = Brush::Textured(colour, TextureRule::kBestTexturingAndMirror);
        VoxelState.SampleColour = colour;
    } else {
        goesOn = Brush::Solid(colour);
    }
    return goesOn ? 0 : 1;
}
