#include "world/terrain/landscape.h"

#include <algorithm>

#include "core/low_memory.h"
#include "core/maths/convert.h"
#include "core/resources/field.h"
#include "imaging/colour/color_tables.h"
#include "platform/display/screen.h"

namespace {

// The level whose cells are 4 x 4 map cells, and half their side in world units.
constexpr int kAreaLevel = 2;
constexpr float kAreaReach = 16;

constexpr Colour kHaze{255, 255, 255};
constexpr float kThickestHaze = 0.9f;

float AltitudeIn(const PLandscapeCell& cell, int x, int z, int level) {
    const int shift = cell.tile->AltShift();
    const std::uint32_t steps = cell.tile->AltitudeAt(x >> level, z >> level, level) + (cell.baseAltitude << shift);
    return static_cast<float>(steps >> shift) * kMapCellSize;
}

}  // namespace

ResourceClass<PLandscape> PLandscape::Class{{.name = "PLandscape", .fileType = "lnd", .dictionarySize = 256},
                                            {
                                                {"Remapping palette", &PLandscape::palette},
                                                {"Map",
                                                 &PLandscape::map,
                                                 {
                                                     {"Tile", &PLandscapeCell::tile},
                                                     {"Basic altitude", &PLandscapeCell::baseAltitude},
                                                     {"voxels bitmap", Filler<4>{}},
                                                     {"scale", Filler<4>{}},
                                                     {"low_res", Filler<4>{}},
                                                     {"max altitude", Filler<4>{}},
                                                     {"segment type", Filler<4>{}},
                                                     {"ray cast type", Filler<4>{}},
                                                     {"texture data", Filler<4>{}},
                                                 }},
                                                {"Origin X", &PLandscape::originX},
                                                {"Origin Z", &PLandscape::originZ},
                                                {"Sky bitmap", &PLandscape::sky},
                                                {"Top view", &PLandscape::topView},
                                                {"Compass", &PLandscape::compass},
                                                {"Interpolation", &PLandscape::interpolation},
                                                {"Half resolution", &PLandscape::halfResolution},
                                                {"View textures", &PLandscape::viewTextures},
                                            }};

PLandscape::PLandscape() : PResource{Class} { Reset(); }

PLandscape::~PLandscape() { Purge(); }

void PLandscape::Reset() {
    // The palette is the first field, so it is the current one by the time the tiles' bitmaps are mapped onto it.
    SetCurrentPalette(PaletteTarget::Remap());
    topView = interpolation = viewTextures = true;
    compass = false;
}

void PLandscape::AfterLoad() {
    if (LandscapeRendering) LandscapeRendering->OnLoaded(*this);
    if (palette) SetCurrentRemap(palette.Get());
    if (CurrentScreen) CurrentScreen->SetPalette(palette.Get());
    BuildColorTables(kHaze, kHaze, 0, kThickestHaze);
}

void PLandscape::Purge() {
    if (LandscapeRendering) LandscapeRendering->OnPurged(*this);
    SetCurrentPalette(PaletteTarget::None());
}

PLandscape::Spot PLandscape::SpotAt(std::int64_t mapColumn, std::int64_t mapRow) const {
    const PLandscapeCell* cell =
        FindCell(static_cast<int>(mapColumn >> kTileShift), static_cast<int>(mapRow >> kTileShift));
    return {cell && cell->tile && cell->tile->Texels() ? cell : nullptr, static_cast<int>(mapColumn & (kTileCells - 1)),
            static_cast<int>(mapRow & (kTileCells - 1))};
}

PLandscape::Spot PLandscape::SpotUnder(float x, float z) const {
    return SpotAt(std::int64_t{originX} + ToInt(x / kMapCellSize), std::int64_t{originZ} - ToInt(z / kMapCellSize));
}

float PLandscape::AltitudeAt(float x, float z) const {
    const Spot spot = SpotUnder(x, z);
    return spot.cell ? AltitudeIn(*spot.cell, spot.x, spot.z, 0) : 0;
}

float PLandscape::AreaAltitudeAt(float x, float z) const {
    const Spot spot = SpotUnder(x, z);
    if (LowMemory || (spot.cell && !spot.cell->tile->HasLevel(kAreaLevel))) {
        return std::max({AltitudeAt(x - kAreaReach, z - kAreaReach), AltitudeAt(x - kAreaReach, z + kAreaReach),
                         AltitudeAt(x + kAreaReach, z - kAreaReach), AltitudeAt(x + kAreaReach, z + kAreaReach)});
    }
    return spot.cell ? AltitudeIn(*spot.cell, spot.x, spot.z, kAreaLevel) : 0;
}

std::uint8_t PLandscape::ColorAt(float x, float z) const {
    const Spot spot = SpotUnder(x, z);
    return spot.cell ? spot.cell->tile->ColorAt(spot.x, spot.z) : 0;
}

std::uint8_t PLandscape::ColourOf(std::int64_t mapColumn, std::int64_t mapRow) const {
    const Spot spot = SpotAt(mapColumn, mapRow);
    return spot.cell ? spot.cell->tile->ColorAt(spot.x, spot.z) : 0;
}

Ref<PLandscape> FindLandscape(const String& name) { return PLandscape::Class.FindOrLoad(name); }
