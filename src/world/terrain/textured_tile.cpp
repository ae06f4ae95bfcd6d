#include "world/terrain/textured_tile.h"

#include <algorithm>

#include "core/resources/field.h"

namespace {

// The field names of these two slots are irregular, and files know fields by name.
constexpr int kSlotWithUnnumberedShift = 6;
constexpr int kSlotNamedT = 7;

bool IsTexture(const Ref<PPlanarBitmap>& bitmap) {
    return bitmap && bitmap->Pixels() && bitmap->BytesPerPixel() == 1 && bitmap->Width() == kTextureSize &&
           (bitmap->Height() == kTextureSize || bitmap->Height() == kTexturePageRows);
}

const std::uint8_t* LevelOf(const Ref<PPlanarBitmap>& texture, int level, int set) {
    if (!IsTexture(texture) || (level > 0 && texture->Height() != kTexturePageRows)) return nullptr;
    return texture->Pixels() + TexturePageOrigins256[set][level];
}

PTextureSlot MakeEntry(const TextureSettings& slot, int level, int set) {
    // A slot's own texture is faded no further than the last set but one.
    const int ownSet = std::min(set, kDepthCueSets - 2);
    const auto word = [&slot](std::int32_t shift) {
        return (static_cast<std::uint32_t>(shift) & ~(kBestTexturingFlag | kMirrorTextureFlag)) |
               (slot.bestTexturing ? kBestTexturingFlag : 0) | (slot.mirror ? kMirrorTextureFlag : 0);
    };
    return {LevelOf(slot.bitmap, level, ownSet), word(slot.hShift >> level), word(slot.vShift),
            word(slot.hShiftAlt >> level)};
}

}  // namespace

ResourceClass<PTexturedVoxelTile> PTexturedVoxelTile::Class{{.name = "PTexturedVoxelTile",
                                                             .parent = &PVoxelTile::Class,
                                                             .fileType = "tvt",
                                                             .dictionarySize = 1024,
                                                             .sharedFile = true},
                                                            SlotFields()};

FieldList<PTexturedVoxelTile> PTexturedVoxelTile::SlotFields() {
    FieldList<PTexturedVoxelTile> fields;
    for (int code = 0; code < kTextureSlots; ++code) {
        const auto add = [&fields, code](const String& name, auto member) {
            const auto access = [code, member](PTexturedVoxelTile& tile) -> decltype(auto) {
                return tile.slots_[code].*member;
            };
            fields.AddField({name, access});
        };
        const char letter = code == kSlotNamedT ? 'T' : code % 2 == 0 ? 'H' : 'V';
        add(Format("%c texture %d bitmap", letter, code), &TextureSettings::bitmap);
        add(Format("h shift %d", code), &TextureSettings::hShift);
        add(code == kSlotWithUnnumberedShift ? "h shift alt" : Format("h shift alt %d", code),
            &TextureSettings::hShiftAlt);
        add(Format("v shift %d", code), &TextureSettings::vShift);
        add("best texturing", &TextureSettings::bestTexturing);
        add("mirror texture", &TextureSettings::mirror);
    }
    return fields;
}

PTexturedVoxelTile::PTexturedVoxelTile() : PVoxelTile{Class, kTexturedTileFlag} {}

void PTexturedVoxelTile::SetSlot(int code, TextureSettings slot) {
    slots_[code] = std::move(slot);
    BuildTextureTable();
}

void PTexturedVoxelTile::AfterLoad() {
    PVoxelTile::AfterLoad();
    if (Texels() && !defaultTexture_) defaultTexture_ = FindPlanarBitmap("defvtext");
    BuildTextureTable();
}

void PTexturedVoxelTile::BuildTextureTable() {
    for (int set = 0; set < kDepthCueSets; ++set) {
        for (int level = 0; level < kTileLevels; ++level) {
            std::ranges::transform(slots_, textureBlocks_[level + kTileLevels * set].begin(), [&](const auto& slot) {
                return IsTexture(slot.bitmap) ? MakeEntry(slot, level, set)
                                              : PTextureSlot{.texels = LevelOf(defaultTexture_, level, set)};
            });
        }
    }
}
