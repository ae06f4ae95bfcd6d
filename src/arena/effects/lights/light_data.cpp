#include "arena/effects/lights/light_data.h"

#include <array>

#include "arena/effects/lights/light_meshes.h"
#include "arena/mesh_parts.h"
#include "core/console/streams.h"
#include "core/low_memory.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/bitmap/rlc_bitmap.h"

namespace {

// With little memory this one stands in for all halos but the last.
constexpr int kLowMemoryHalo = 2;

struct LightData {
    std::array<std::array<Ref<PRlcBitmap>, kFlareLevels>, kFlareCount> flares;
    std::array<Ref<PPlanarBitmap>, kDazzleHaloCount> halos;
    Ref<OHalo> dazzleMesh;  // keeps it loaded for the copies
};

LightData Held;

// The files count both the flares and their levels the other way round.
Ref<PRlcBitmap> LoadFlare(int flare, int level) {
    const int dimming = kFlareLevels - 1 - level;
    const String name = Format("flar%di%02d", kFlareCount - flare, LowMemory ? dimming / 2 * 2 : dimming);
    return RlcBitmapFileExists(name) ? FindRlcBitmap(name) : nullptr;
}

Ref<PPlanarBitmap> LoadHalo(int halo) {
    const String name = Format("halo%d", LowMemory && halo < kDazzleHaloCount ? kLowMemoryHalo : halo);
    return PlanarBitmapFileExists(name) ? FindPlanarBitmap(name) : nullptr;
}

}  // namespace

void LoadLightEffectsData() {
    ConsoleOut << "Loading data for light effects.\n";
    for (int flare = 0; flare < kFlareCount; ++flare) {
        for (int level = 0; level < kFlareLevels; ++level) Held.flares[flare][level] = LoadFlare(flare, level);
    }
    for (int halo = 1; halo <= kDazzleHaloCount; ++halo) Held.halos[halo - 1] = LoadHalo(halo);

    if (!Held.dazzleMesh) Held.dazzleMesh = FindOHalo(kDazzleMeshName);
    if (Held.dazzleMesh) ShelvePattern(*Held.dazzleMesh);
}

void UnloadLightEffectsData() { Held = {}; }

PRlcBitmap* FlareBitmap(int flare, int level) {
    const bool exists = flare >= 0 && flare < kFlareCount && level >= 0 && level < kFlareLevels;
    return exists ? Held.flares[flare][level].Get() : nullptr;
}

PPlanarBitmap* DazzleBitmap(int halo) {
    return halo >= 1 && halo <= kDazzleHaloCount ? Held.halos[halo - 1].Get() : nullptr;
}
