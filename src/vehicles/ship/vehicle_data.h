// What the four vehicle types are made of, and the pictures that all ships share.
#pragma once

#include <array>
#include <string_view>

#include "core/ref.h"
#include "vehicles/controls/ship_controls.h"
#include "vehicles/tuning/tuning.h"

class PBtmSeq;
class PMesh;
class PPlanarBitmap;
class PRlcBitmap;

struct MountModel {
    std::string_view mesh;
    bool unlit;
    Vec3 shift;  // added to the tuned position
};

// Hull and boosters come in each pilot's livery: their names are followed by the character number in two digits.
struct VehicleModel {
    std::string_view greeting;
    std::string_view hull;
    std::array<std::string_view, kBoosterCount> links;
    std::array<std::string_view, 2> boosters;  // front, back
    std::array<std::string_view, 2> plainBoosters;
    std::array<std::string_view, 2> flames;
    std::string_view shieldFlash;
    std::string_view placementEffect;
    MountModel primaryMount;
    MountModel secondaryMount;
    ComboMove boostMove;
    std::string_view boostLine;
};

const VehicleModel& ModelOf(VehicleType type);

// Any entry may be null: a missing picture is skipped.
struct VehicleData {
    template <std::size_t kLength>
    using Film = std::array<Ref<PPlanarBitmap>, kLength>;

    Film<10> shieldFlash;
    Film<10> superShieldFlash;
    Film<15> placementEffect;
    Film<10> flame;
    Ref<PRlcBitmap> targetMarker;

    // Held only so that effects find them loaded.
    std::array<Ref<PMesh>, 5> debris;
    std::array<Ref<PBtmSeq>, 3> sequences;
};

const VehicleData& SharedVehicleData();

void LoadVehicleData();
void UnloadVehicleData();
