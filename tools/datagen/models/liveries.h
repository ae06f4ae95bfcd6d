#pragma once

#include "datagen/models/coat.h"

namespace datagen {

// In the order of the game's vehicle types.
enum class Chassis { kTruck, kMedium, kHandy, kFast };

enum class Motif { kStripes, kChevrons, kChequers, kTiger, kLightning };

// One pilot's vehicle.
struct Livery {
    Chassis chassis;
    Ink body;
    Ink trim;
    Motif motif;
    const Gradient* fire;  // in the exhausts
    int number = 0;        // painted on, unless it is 0

    // The body colour with the motif in the trim colour, as seen from above.
    Coat Paintwork() const;
};

inline constexpr int kLiveryCount = 20;

// By the pilot's number, from 1.
Livery LiveryOf(int pilotNumber);

// For a vehicle that is nobody's: orange, to stand out against the steel blue of the menus.
Livery HouseLivery(Chassis chassis);

}  // namespace datagen
