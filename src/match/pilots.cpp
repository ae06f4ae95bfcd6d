#include "match/pilots.h"

constexpr std::array<Pilot, kPilotCount> Pilots{{
    {"Sky", "Skyscraper", "P_Skyscraper", "N_Skyscraper", VehicleType::kHandy, {4, 8, 2, 4, 4}},
    {"Smith", "Smith", "P_Smith", "N_Smith", VehicleType::kMedium, {6, 5, 6, 6, 5}},
    {"Mathilda", "Mathilda", "P_Mathilda", "N_Mathilda", VehicleType::kFast, {8, 4, 4, 4, 6}},
    {"Hacky", "Hacky", "P_Hacky", "N_Hacky", VehicleType::kHandy, {5, 8, 2, 4, 4}},
    {"Bruce", "Bruce", "P_Bruce", "N_Bruce", VehicleType::kBigTruck, {3, 5, 8, 8, 3}},
    {"Cash", "Cash", "P_Cash", "N_Cash", VehicleType::kMedium, {6, 6, 6, 6, 5}},
    {"Freeze", "Freeze", "P_Freeze", "N_Freeze", VehicleType::kFast, {8, 4, 4, 4, 6}},
    {"Fat boy", "FatBoy", "P_Fat_boy", "N_Fat_boy", VehicleType::kBigTruck, {2, 4, 8, 8, 3}},
    {"Brunhilde", "Brunhilde", "P_Brunhilde", "N_Brunhilde", VehicleType::kMedium, {6, 6, 6, 6, 5}},
    {"Nicol", "Nicol", "P_Nicol", "N_Nicol", VehicleType::kHandy, {5, 8, 3, 5, 6}},
    {"Jazz", "Jazz", "P_Jazz", "N_Jazz", VehicleType::kFast, {8, 4, 4, 2, 6}},
    {"Tempest", "Tempest", "P_Tempest", "N_Tempest", VehicleType::kBigTruck, {2, 5, 8, 8, 2}},
    {"Smile", "Smile", "P_Smile", "N_Smile", VehicleType::kHandy, {5, 8, 2, 4, 4}},
    {"Cole", "Cole", "P_Cole", "N_Cole", VehicleType::kFast, {8, 4, 4, 4, 6}},
    {"Blade", "Blade", "P_Blade", "N_Blade", VehicleType::kMedium, {7, 6, 7, 6, 6}},
    {"Brain", "Brain", "P_Brain", "N_Brain", VehicleType::kBigTruck, {3, 4, 8, 8, 2}},
    {"Jam", "Jam", "P_Jam", "N_Jam", VehicleType::kHandy, {5, 8, 2, 4, 4}},
    {"Lazer", "Lazer", "P_Lazer", "N_Lazer", VehicleType::kBigTruck, {2, 4, 8, 8, 2}},
    {"Shapeless", "Shapeless", "P_Shapeless", "N_Shapeless", VehicleType::kMedium, {6, 6, 6, 6, 5}},
    {"Stunka", "Stunka", "P_Stumka", "N_Stunka", VehicleType::kFast, {7, 5, 5, 2, 7}},
}};

std::string_view VehicleModelName(VehicleType type) {
    constexpr std::string_view kNames[kVehicleTypeCount] = {"cintro", "mintro", "pintro", "rintro"};
    return kNames[IndexOf(type)];
}

std::string_view EndPictureName(VehicleType type) {
    constexpr std::string_view kNames[kVehicleTypeCount] = {"end0", "end1", "end2", "end3"};
    return kNames[IndexOf(type)];
}
