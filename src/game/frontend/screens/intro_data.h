// The portraits, stage pictures and vehicle models, which the front end keeps loaded so that its screens open at once.
#pragma once

#include "core/text/string.h"

// Both need the front end's scene and palette.
void LoadIntroData();
void UnloadIntroData();

// Stages count from 0.
String StagePictureName(int stage);
String StageName(int stage);  // in the player's language
