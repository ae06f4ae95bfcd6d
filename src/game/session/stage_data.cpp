#include "game/session/stage_data.h"

#include "arena/effects/blasts/ballshock.h"
#include "arena/effects/blasts/electric_wave.h"
#include "arena/effects/blasts/pyrotechnics.h"
#include "arena/effects/blasts/shockwave.h"
#include "arena/effects/lights/light_data.h"
#include "arena/fixtures/fixture_data.h"
#include "arena/weapons/weapon_data.h"
#include "game/session/round_intro.h"
#include "imaging/colour/remapping_palette.h"
#include "vehicles/players/player_hud.h"
#include "vehicles/ship/vehicle_data.h"
#include "world/terrain/landscape.h"

namespace {

struct Module {
    void (*load)();
    void (*unload)();
};

constexpr Module kModules[] = {
    {LoadWeaponData, UnloadWeaponData},
    {LoadGeysersData, UnloadGeysersData},
    {LoadFlaresData, UnloadFlaresData},
    {LoadPyrotechnicsData, UnloadPyrotechnicsData},
    {LoadShockwavesData, UnloadShockwavesData},
    {LoadElectricWavesData, UnloadElectricWavesData},
    {LoadBallshockData, [] {}},  // stays loaded for the whole run
    {LoadBonusData, UnloadBonusData},
    {LoadLightEffectsData, UnloadLightEffectsData},
    {LoadVehicleData, UnloadVehicleData},
    {LoadPlayerData, UnloadPlayerData},
    {LoadGameData, UnloadGameData},
};

Ref<PLandscape> KeptLandscape;

// Each module lets go only of what it has, so this is safe after a start that never came to load.
void UnloadModules() {
    for (const Module& module : kModules) module.unload();
}

}  // namespace

void LoadStageData() {
    if (KeepStageData) return;
    for (const Module& module : kModules) module.load();
}

void UnloadStageData(Ref<PLandscape> landscape) {
    if (KeepStageData) {
        KeptLandscape = std::move(landscape);
    } else {
        UnloadModules();
    }
}

// A landscape that dies takes the palette target with it, though another may have set it since.
void ReleaseKeptLandscape() {
    KeptLandscape.Reset();
    SetCurrentPalette(PaletteTarget::Remap());
}

void DropKeptStageData() {
    if (!std::exchange(KeepStageData, false)) return;
    UnloadModules();
    ReleaseKeptLandscape();
}
