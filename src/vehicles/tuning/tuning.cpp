#include "vehicles/tuning/tuning.h"

#include <algorithm>

#include "match/match_state.h"

namespace {

StoreAmounts Scaled(const StoreAmounts& base, const StoreAmounts& by) {
    return {base.fuel * by.fuel, base.shield * by.shield, base.primaryAmmo * by.primaryAmmo,
            base.secondaryAmmo * by.secondaryAmmo};
}

ShotRating Scaled(const ShotRating& base, const ShotRating& by) {
    return {base.power * by.power, base.speed * by.speed, base.cost * by.cost, base.delay * by.delay,
            base.lifetime * by.lifetime};
}

CombatRatings Scaled(const CombatRatings& base, const CombatRatings& by) {
    CombatRatings ratings{
        .maximum = Scaled(base.maximum, by.maximum),
        .maxSecondaryLevel = by.maxSecondaryLevel,
        .initial = Scaled(base.initial, by.initial),
        .initialSecondaryLevel = by.initialSecondaryLevel,
        .fuelConsumption = base.fuelConsumption * by.fuelConsumption,
        .primary = Scaled(base.primary, by.primary),
        .combo = Scaled(base.combo, by.combo),
    };
    for (int i = 0; i < kSecondaryLevelCount; ++i) ratings.secondary[i] = Scaled(base.secondary[i], by.secondary[i]);
    return ratings;
}

}  // namespace

bool VehicleTuning::CanDrive() const {
    return std::ranges::none_of(boosters, [](const BoosterTuning& booster) { return booster.mass == 0; }) &&
           hover.heightScale != 0 && handling.thrustDivisor != 0 && stabilizer.lookAheadDistance != 0;
}

const DifficultyTuning& CurrentDifficultyTuning() { return DifficultyTunings[static_cast<int>(Difficulty)]; }

void ComputeEffectivePilotValues() {
    for (int pilot = 0; pilot < kPilotCount; ++pilot) {
        PilotRatings[pilot] = Scaled(TuningOf(Pilots[pilot].vehicle).ratings, PilotFactors[pilot]);
    }
}
