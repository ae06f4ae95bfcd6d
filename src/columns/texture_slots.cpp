#include "columns/texture_slots.h"

#include "landscape/render_state.h"

namespace {

constexpr int kStripBytes = 256;
constexpr int kStripCount = 256;  // at level 0
constexpr int kStripShift = kCellFractionBits - 1;
constexpr int kLastTexelRow = 255;

// A mirrored slot counts its strips down from this many bytes past its pointer, at level 0.
constexpr int kMirrorOrigin = 64 * kStripBytes;

}  // namespace

void BindColumnTextures(const PTexturedVoxelTile& tile, int level, ColumnDrawer drawer) {
    for (int code = 0; code < kTextureSlots; ++code) {
        const TextureSettings& source = tile.Slot(code);
        ColumnTextureSlot& slot = ColumnTextureSlots[code];
        slot = {.texels = tile.Textures(level, 0)[code].texels,
                .bestTexturing = source.bestTexturing,
                .mirror = source.mirror,
                .vShift = source.vShift,
                .hShift = source.hShift,
                .hShiftAlt = source.hShiftAlt};
        if (drawer == ColumnDrawer::kTextured && slot.texels && slot.bestTexturing && slot.mirror) {
            const int lastStrip = (kStripCount >> level) - 1;
            slot.texels += lastStrip * kStripBytes - (kMirrorOrigin >> level);
        }
    }
}

ColumnTexture::ColumnTexture(std::uint8_t code, TextureRule rule) : level_(VoxelState.LayerIndex), lastTexel_(code) {
    const ColumnTextureSlot& slot = ColumnTextureSlots[code];
    if (!slot.texels) return;

    const bool best = slot.bestTexturing && rule != TextureRule::kParity;
    const bool alongY = best ? MovesAlongX(VoxelState.LastOctant) : code % 2 != 0;
    const auto shift = static_cast<unsigned>(best && alongY ? slot.hShiftAlt : slot.hShift);
    const auto place = static_cast<unsigned>((alongY ? VoxelState.TileY : VoxelState.TileX) >> kStripShift);
    const auto strip = static_cast<int>(((shift >> level_) + place) % (kStripCount >> level_));

    const bool mirrored = best && slot.mirror && rule == TextureRule::kBestTexturingAndMirror;
    strip_ = slot.texels + (mirrored ? (kMirrorOrigin >> level_) - strip * kStripBytes : strip * kStripBytes);
    firstRowHeight_ = (VoxelHeight{kLastTexelRow} - slot.vShift) * (1 << VoxelHeight::kTexelShift);
}
