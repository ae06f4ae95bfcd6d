#include "vehicles/ship/vehicle_data.h"

#include "arena/mesh_parts.h"
#include "core/console/streams.h"
#include "core/low_memory.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/bitmap/rlc_bitmap.h"

namespace {

constexpr VehicleModel kModels[kVehicleTypeCount] = {
    {
        .greeting = "Big truck entering arena.\n",
        .hull = "Camion",
        .links = {"CRingfl", "CRingfr", "CRingfr", "CRingfl"},
        .boosters = {"CReacf", "CReacb"},
        .plainBoosters = {"CReactf", "CReactb"},
        .flames = {"CFlamf", "CFlamf"},
        .shieldFlash = "Cshield",
        .placementEffect = "Cappear",
        .primaryMount = {.mesh = "null", .unlit = true, .shift = {0, 0.1f, -2}},
        .secondaryMount = {.mesh = "null", .unlit = true},
        .boostMove = ComboMove::kUUUDU,
        .boostLine = "Combo U/U/U/D/U\n",
    },
    {
        .greeting = "Middle ship entering arena.\n",
        .hull = "Moyen",
        .links = {"MRingfl", "MRingfr", "MRingbr", "MRingbl"},
        .boosters = {"MReacf", "MReacb"},
        .plainBoosters = {"MReactf", "MReactb"},
        .flames = {"MFlamf", "MFlamb"},
        .shieldFlash = "Mshield",
        .placementEffect = "Mappear",
        .primaryMount = {.mesh = "tourelle", .unlit = true},
        .secondaryMount = {.mesh = "2weapon", .unlit = true},
        .boostMove = ComboMove::kChargedDDUU,
        .boostLine = "Combo CD/D/U/U\n",
    },
    {
        .greeting = "Handy ship entering arena.\n",
        .hull = "petit",
        .links = {"PRingfl", "PRingfr", "PRingbr", "PRingbl"},
        .boosters = {"PReacf", "PReacb"},
        .plainBoosters = {"PReactf", "PReactb"},
        .flames = {"PFlamf", "PFlamb"},
        .shieldFlash = "Mshield",
        .placementEffect = "Pappear",
        .primaryMount = {.mesh = "pgatling", .unlit = true},
        .secondaryMount = {.mesh = "null", .unlit = false},
        .boostMove = ComboMove::kChargedUUU,
        .boostLine = "Combo CU/U/U\n",
    },
    {
        .greeting = "Fast ship entering arena.\n",
        .hull = "rapid",
        .links = {"RRingfl", "RRingfr", "RRingbr", "RRingbl"},
        .boosters = {"RReacf", "RReacb"},
        .plainBoosters = {"RReactf", "RReactb"},
        .flames = {"RFlamf", "RFlamb"},
        .shieldFlash = "Mshield",
        .placementEffect = "Rappear",
        .primaryMount = {.mesh = "null", .unlit = false},
        .secondaryMount = {.mesh = "null", .unlit = false},
        .boostMove = ComboMove::kUUUDU,
        .boostLine = "Combo CU/CD/D/U\n",
    },
};

// With little memory this one picture stands for a whole shield flash.
constexpr int kBrightestFlashFrame = 6;

VehicleData Shared;

template <std::size_t kLength>
void LoadFilm(VehicleData::Film<kLength>& film, const char* stem, bool still = false) {
    for (int frame = 0; frame < std::ssize(film); ++frame) {
        film[frame] = FindPlanarBitmap(Format("%s%02d", stem, still ? kBrightestFlashFrame : frame));
    }
}

}  // namespace

const VehicleModel& ModelOf(VehicleType type) { return kModels[IndexOf(type)]; }

const VehicleData& SharedVehicleData() { return Shared; }

void LoadVehicleData() {
    ConsoleOut << "Loading data for vehicle.\n";
    LoadFilm(Shared.shieldFlash, "shield", LowMemory);
    LoadFilm(Shared.superShieldFlash, "ssield", LowMemory);
    if (!LowMemory) LoadFilm(Shared.placementEffect, "appear");
    LoadFilm(Shared.flame, "flam");

    for (int number = 0; number < std::ssize(Shared.debris); ++number) {
        Ref<PMesh>& chunk = Shared.debris[number];
        chunk = FindMesh(Format("DEBRI%d", number));
        if (chunk) ShelvePattern(*chunk);
    }
    Shared.sequences = {FindBitmapSequence("poussr_s"), FindBitmapSequence("fumbig_s"), FindBitmapSequence("spar2_s")};
    Shared.targetMarker = FindRlcBitmap("target");
}

void UnloadVehicleData() { Shared = {}; }
