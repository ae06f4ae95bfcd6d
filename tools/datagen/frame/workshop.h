#pragma once

#include <string>
#include <vector>

#include "datagen/frame/recipe.h"

namespace datagen {

// Runs the recipes, each in its folder under OUTPUT-work, and writes the packs and loose files that they belong to
// into `output`, an absolute path. The other recipes of those packs contribute what they made last.
void MakeData(const std::string& output, const std::vector<const Recipe*>& recipes);

}  // namespace datagen
