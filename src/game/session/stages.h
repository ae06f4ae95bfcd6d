// What differs from one stage to the next, besides its world and its opponent.
#pragma once

#include "core/text/string.h"
#include "imaging/colour/colour.h"

// The rounds that win a stage.
inline constexpr int kWinsForMatch = 2;

// Worlds and servers are named after their stage, counted from 1. Without such a number the answer is -1.
int StageInName(const String& name);

// In milliseconds of the game's clock, with the extra that the easier difficulties get.
int RoundTimeOfCurrentStage();
int RoundSecondsLeft();

// What fills the sky below its picture.
Colour SkyColourOfCurrentStage();

bool CurrentStageHasAcid();

// Each game starts one section further into the music than the one before.
void PlayGameMusic();
