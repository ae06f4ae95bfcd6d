// Saves the vehicles under the names that the game knows their pieces by.
#include <string>

#include "datagen/kit/noise.h"
#include "datagen/kit/saving/resources.h"
#include "datagen/models/parts.h"
#include "datagen/models/vehicles.h"

namespace datagen {
namespace {

struct Names {
    std::string hull;
    std::string initial;  // of its other pieces
    std::string menuModel;
    float menuScale;
};

const Names kNames[] = {
    {"Camion", "C", "cintro", 0.78f},
    {"Moyen", "M", "mintro", 0.68f},
    {"petit", "P", "pintro", 0.72f},
    {"rapid", "R", "rintro", 0.66f},
};

const Names& NamesOf(Chassis chassis) { return kNames[static_cast<int>(chassis)]; }

MeshPart ForTheFront(MeshPart part, Chassis chassis) {
    part.model = part.model.Scaled(FrontBoosterScale(chassis));
    return part;
}

void SaveLivery(const Livery& livery, const std::string& hull, const std::string& front, const std::string& back) {
    SaveCoatedMesh(hull, VehicleHull(livery), 256);
    const MeshPart booster = Coated(back, Booster(livery), 128);
    SaveMesh(front, {ForTheFront(booster, livery.chassis)});
    SaveMesh(back, {booster});
}

void SaveSharedPieces(Chassis chassis) {
    const std::string& initial = NamesOf(chassis).initial;
    const MeshPart link = Coated(initial + "Ring", BoosterLink(chassis), 64);
    const auto saveEnd = [&](const char* end, const MeshPart& collar, float flameWidth) {
        for (const char* side : {"l", "r"}) SaveMesh(initial + "Ring" + end + side, {collar});
        SaveGlowingMesh(initial + "Flam" + end, Plume(flameWidth, -22, -100), "flam00");
    };

    // The truck uses its front pieces at the back as well.
    if (chassis == Chassis::kTruck) return saveEnd("f", link, 30);
    saveEnd("f", ForTheFront(link, chassis), 22);
    saveEnd("b", link, 25);
}

// The menu paints the first shader over, so that one has no faces.
void SaveMenuModel(Chassis chassis) {
    const auto& [hull, initial, name, scale] = NamesOf(chassis);
    const Livery livery = HouseLivery(chassis);
    const Vec3 clearOfName{0, -18, 0};  // which the versus screen writes right above the model
    SaveMesh(name, {MeshPart{}, Coated(name, VehicleHull(livery).Scaled(scale).Moved(clearOfName), 256),
                    Coated(name + "_gear", VehicleGear(livery).Scaled(scale).Moved(clearOfName), 256)});
}

// A torn piece of plating, in one colour that the game changes as it cools.
void SaveDebris(int number) {
    Dice dice(number);
    std::vector<Point> outline;
    for (const Point corner : RegularCorners(4 + number % 3, 1)) outline.push_back(corner * dice.Between(8, 16));
    const Model chunk = Hull(outline, {{-3, 1.3f, 0.8f}, {4, 0.8f, 0.5f}});
    SaveMesh(Numbered("DEBRI", number, 1), {{chunk, ramp::kSteel(0.4f)}});
}

void MakeVehicles() {
    for (int pilot = 1; pilot <= kLiveryCount; ++pilot) {
        const Livery livery = LiveryOf(pilot);
        const Names& names = NamesOf(livery.chassis);
        SaveLivery(livery, Numbered(names.hull, pilot), Numbered(names.initial + "Reacf", pilot),
                   Numbered(names.initial + "Reacb", pilot));
    }
    SaveLivery(HouseLivery(Chassis::kMedium), "Moyen", "MReactf", "MReactb");
    for (const Chassis chassis : {Chassis::kTruck, Chassis::kMedium, Chassis::kHandy, Chassis::kFast}) {
        SaveSharedPieces(chassis);
        SaveMenuModel(chassis);
    }
    SaveCoatedMesh("tourelle", Turret(), 128);
    SaveCoatedMesh("Canonr", RightCannon(), 64);
    SaveCoatedMesh("Canonl", RightCannon().Scaled({-1, 1, 1}), 64);
    SaveCoatedMesh("2weapon", WaveEmitter(), 64);
    SaveCoatedMesh("pgatling", Gatling(), 64);
    for (int number = 0; number < 5; ++number) SaveDebris(number);
    SaveMesh("null", {});
}

const Recipe kVehicles{"vehicles", Pack::kMesh, MakeVehicles};

}  // namespace
}  // namespace datagen
