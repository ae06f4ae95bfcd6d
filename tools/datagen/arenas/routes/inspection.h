#pragma once

#include <string>
#include <vector>

#include "datagen/arenas/routes/routes.h"

namespace datagen {

// Everything that would make an arena unfair or unplayable, for a person or a computer pilot: one line for each
// fault, with the arena's name and the place in the units of its description.
std::vector<std::string> FindFaults(const Plan& plan, const Relief& relief, const Passage& passage,
                                    const Routes& routes);

}  // namespace datagen
