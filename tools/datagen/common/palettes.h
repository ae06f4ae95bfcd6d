#pragma once

#include "datagen/kit/colour/palette.h"

namespace datagen {

// The palette of the menus, "pres". Its own entries serve the pictures of the stages.
const Palette& FrontEndPalette();

}  // namespace datagen
