#pragma once

#include <cstdint>

#include "match/match_state.h"

struct PersonalityTraits;

// How the opponent of one stage fights. A chance may lie outside 0 to 1, for never and always.
struct AIStageParams {
    const PersonalityTraits* personality;
    int fireInterval;            // steps between shots, once they have stopped hitting
    double engagePriority;       // of fighting, against fetching supplies
    double fightDistance;        // kept from the opponent
    double engageDistance;       // the measure of near and far, and of the super weapon's range
    std::uint8_t hitWindow;      // steps without a hit for which it keeps firing
    double holdFireChance;       // in each step in which the opponent is not facing it
    double secondaryFireChance;  // of making the combination move in place of a super shot
    double positionKeepChance;   // of rating a flank by its distance, and not at random

    // Added to the priorities of fetching things.
    double superShieldBias = 0;
    double ammoSupplyBias = 0;  // secondary ammunition
    double primarySupplyBias = 0;
    double fuelSupplyBias = 0;
    double shieldSupplyBias = 0;

    // Within these a bonus counts as close at hand: shield; super shield and the weapon bonuses; secondary ammunition.
    double supplyRadiusSq = 250000;
    double routeRadiusSq = 250000;
    double ammoSupplyRadiusSq = 250000;

    double engageStep = 0.00025;  // what engagePriority gains in a frame while the fight goes well

    AIStageParams For(DifficultyLevel difficulty) const;
};

// `stage` is 0 to 19. The values are those of the normal level.
const AIStageParams& StageParams(int stage);
