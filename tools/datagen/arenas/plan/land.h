#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "datagen/kit/colour/rgba.h"

namespace datagen {

class Pattern;

// A kind of ground, rock or liquid.
struct Surface {
    const Pattern* pattern = nullptr;
    Gradient colours;
    float glowsFrom = 2;  // tones above this give their own light
};

// A sky and the light that it sheds.
struct Weather {
    Rgba zenith, horizon;
    Rgba litCloud, shadedCloud;
    Rgba sunlight, skylight;  // on white ground that faces them
};

// What five stages in a row have in common, a palette included. data/arenas/README.md describes the files.
struct Land {
    std::string name;
    Rgba haze;         // the game fills the screen below the sky picture with it
    Gradient foliage;  // of trees or, where nothing grows, of rock spires
    bool conifers = false;
    Gradient masonry;
    Rgba trim;            // the band along a wall
    bool plated = false;  // walls of metal panels, not of blocks
    std::map<std::string, Surface> surfaces;
    std::map<std::string, Weather> weathers;
};

constexpr int kStagesPerLand = 5;

// In the order of the stages.
const std::array<Land, 4>& Lands();

}  // namespace datagen
