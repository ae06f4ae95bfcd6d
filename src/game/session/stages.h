// What differs from one stage to the next, besides its world and its opponent.
#pragma once

#include "imaging/colour/colour.h"

// In milliseconds of the game's clock, with the extra that the easier difficulties get.
int RoundTimeOfCurrentStage();
int RoundSecondsLeft();

// What fills the sky below its picture.
Colour SkyColourOfCurrentStage();

bool CurrentStageHasAcid();

// Each game starts one section further into the music than the one before.
void PlayGameMusic();
