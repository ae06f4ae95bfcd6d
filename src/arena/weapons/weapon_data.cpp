#include "arena/weapons/weapon_data.h"

#include <initializer_list>
#include <vector>

#include "arena/mesh_parts.h"
#include "core/console/streams.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/bitmap/rlc_bitmap.h"

namespace {

using Names = std::initializer_list<const char*>;

std::vector<Ref<PResource>> Held;

void HoldMeshes(Names names) {
    for (const char* name : names) {
        Ref<PMesh> mesh = FindMesh(name);
        if (!mesh) continue;
        ShelvePattern(*mesh);
        Held.push_back(std::move(mesh));
    }
}

void HoldSequences(Names names) {
    for (const char* name : names) Held.push_back(FindBitmapSequence(name));
}

void LoadMissiles() {
    HoldMeshes({"NMisSil", "MISSIREA"});
    HoldSequences({"metal_s", "impact_s"});
}

void LoadLaserCannons() {
    HoldSequences({"lase3_s", "flash_s", "spark_s"});
    HoldMeshes({"Canonl", "Canonr", "bultourl"});
}

void LoadSpinners() {
    HoldMeshes({"rboom"});
    HoldSequences({"banane_s"});
}

void LoadGatling() {
    HoldMeshes({"pballe", "ptriball", "pdouille"});
    HoldSequences({"gata_s", "gatb_s"});
}

void LoadNuke() {
    HoldMeshes({"Nuke0", "Nuke1", "Nuke2", "Nuke3"});
    HoldSequences({"react_s", "metal_s"});
    HoldMeshes({"null"});
}

void LoadElectricBolt() {
    HoldSequences({"oshld_s", "etrail_s"});
    Held.push_back(FindRlcBitmap("ewave08"));
    HoldSequences({"flash_s", "spark_s"});
}

void LoadBombs() { HoldMeshes({"pmine", "pmine2", "pgrenade", "pfrag"}); }

struct PlugIn {
    const char* title;
    void (*load)();
};

constexpr PlugIn kPlugIns[] = {
    {"weapon plug-in 2", LoadMissiles},    {"weapon plug-in 3", LoadLaserCannons},
    {"weapon plug-in 4", LoadSpinners},    {"weapon plug-in 5", LoadGatling},
    {"super weapon plug-in 1", LoadNuke},  {"super weapon plug-in 2", LoadElectricBolt},
    {"super weapon plug-in 3", LoadBombs}, {"super weapon plug-in 4", [] {}},  // the beams are drawn, not loaded
};

}  // namespace

void LoadWeaponData() {
    for (const PlugIn& plugIn : kPlugIns) {
        ConsoleOut << "Loading data for " << plugIn.title << ".\n";
        plugIn.load();
    }
}

void UnloadWeaponData() { Held.clear(); }
