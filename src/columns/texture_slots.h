#pragma once

#include <array>
#include <cstdint>

#include "columns/column_routines.h"
#include "landscape/voxel_height.h"
#include "world/terrain/textured_tile.h"

// One texture as the plain column drawers see it: vertical strips 256 bytes apart, two to a map cell.
struct ColumnTextureSlot {
    const std::uint8_t* texels = nullptr;  // at the level being drawn; without them the slot's number is the colour
    bool bestTexturing = false;            // the strips are counted along the ray's minor axis
    bool mirror = false;                   // and backwards; only `ColumnDrawer::kTextured` obeys
    int vShift = 0;
    int hShift = 0;     // in strips of level 0
    int hShiftAlt = 0;  // used when best texturing counts along y
};

inline std::array<ColumnTextureSlot, kTextureSlots> ColumnTextureSlots;

// Fills `ColumnTextureSlots` for drawing one level of a tile with one kind of drawer.
void BindColumnTextures(const PTexturedVoxelTile& tile, int level, ColumnDrawer drawer);

// Which of a slot's switches a drawer obeys. Without best texturing, even slots run along x and odd slots along y.
enum class TextureRule { kParity, kBestTexturing, kBestTexturingAndMirror };

// The strip of a slot's texture at the ray's place in the tile, as a colour source.
class ColumnTexture {
public:
    ColumnTexture(std::uint8_t code, TextureRule rule);

    std::uint8_t operator()(VoxelHeight rayHeight) {
        const auto row = static_cast<std::uint8_t>((firstRowHeight_ - rayHeight).Bits() >> VoxelHeight::kTexelShift);
        if (strip_) lastTexel_ = strip_[row >> level_];
        return lastTexel_;
    }

    std::uint8_t LastTexel() const { return lastTexel_; }

private:
    const std::uint8_t* strip_ = nullptr;
    VoxelHeight firstRowHeight_;
    int level_;
    std::uint8_t lastTexel_;
};
