#pragma once

#include <array>
#include <cstdint>

#include "world/terrain/tile.h"

inline constexpr int kTextureSlots = 16;

// A texture is a page like a tile's at twice the size, one byte a texel.
inline constexpr int kTextureSize = 256;
inline constexpr int kTexturePageRows = 384;

// Set in each of a `PTextureSlot`'s three shifts.
inline constexpr std::uint32_t kBestTexturingFlag = 0x100;
inline constexpr std::uint32_t kMirrorTextureFlag = 0x200;

// What a tile's file says of one texture.
struct TextureSettings {
    Ref<PPlanarBitmap> bitmap;
    std::int32_t hShift = 0;
    std::int32_t hShiftAlt = 0;
    std::int32_t vShift = 0;
    bool bestTexturing = false;
    bool mirror = false;
};

// One texture at one level and depth cue, as the renderer reads it.
struct PTextureSlot {
    const std::uint8_t* texels = nullptr;  // null where there is no texture, or it lacks the level
    std::uint32_t hShift = 0;
    std::uint32_t vShift = 0;
    std::uint32_t hShiftAlt = 0;
};

using TextureBlock = std::array<PTextureSlot, kTextureSlots>;

// A voxel tile in which a colour byte below 16 names a texture. An empty slot shows the bitmap "defvtext".
class PTexturedVoxelTile final : public PVoxelTile {
public:
    static ResourceClass<PTexturedVoxelTile> Class;

    PTexturedVoxelTile();

    // The entries by colour byte.
    const TextureBlock& Textures(int level, int set) const { return textureBlocks_[level + kTileLevels * set]; }

    const TextureSettings& Slot(int code) const { return slots_[code]; }
    void SetSlot(int code, TextureSettings slot);

    void AfterLoad() override;

private:
    static FieldList<PTexturedVoxelTile> SlotFields();
    void BuildTextureTable();

    std::array<TextureSettings, kTextureSlots> slots_;
    Ref<PPlanarBitmap> defaultTexture_;
    std::array<TextureBlock, kTileLevels * kDepthCueSets> textureBlocks_;
};
