// The twenty pilots and the four vehicle types they drive.
// A pilot index counts from 0; a character number, as the console and the network use it, is the index plus 1.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class VehicleType : std::uint8_t { kBigTruck, kMedium, kHandy, kFast };
inline constexpr int kVehicleTypeCount = 4;
inline constexpr int kPilotCount = 20;

// As the selection page shows them, from 1 to 8. They have no effect on play.
struct PilotAttributes {
    int speed;
    int handling;
    int power;
    int shield;
    int fuel;
};

struct Pilot {
    std::string_view name;         // shown to the player
    std::string_view profileName;  // starts the pilot's keys in the tuning profile
    std::string_view portrait;     // a planar bitmap
    std::string_view namePlate;    // a run-length bitmap
    VehicleType vehicle;
    PilotAttributes attributes;
};

extern const std::array<Pilot, kPilotCount> Pilots;

constexpr int IndexOf(VehicleType type) { return static_cast<int>(type); }
constexpr bool IsPilotIndex(int pilot) { return pilot >= 0 && pilot < kPilotCount; }
constexpr bool IsCharacterNumber(int character) { return character >= 1 && character <= kPilotCount; }

// Every fifth pilot is a boss: met at the end of a land, and locked until the game has been won.
constexpr bool IsBossCharacter(int character) { return IsCharacterNumber(character) && character % 5 == 0; }

// The front end's model of a vehicle, and the picture that ends a game won with it.
std::string_view VehicleModelName(VehicleType type);
std::string_view EndPictureName(VehicleType type);
