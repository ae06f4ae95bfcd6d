#include "datagen/common/palettes.h"

#include <cmath>

#include "datagen/arenas/plan/land.h"
#include "datagen/frame/recipe.h"
#include "datagen/kit/saving/pictures.h"

namespace datagen {
namespace {

// Eight ramps by which the engine lights meshes, from facing the light to facing away. They hold offsets, not colours:
// 128 changes nothing.
void SaveMaterials() {
    constexpr int kSteps = 16;
    const Gradient ramps[] = {
        {Hex(0xa4a4a4), Hex(0x4a4a4a)},                                // default
        {Hex(0xb4a48c), Hex(0x808080), Hex(0x404860)},                 // chaud_froid
        {Hex(0xb8a488), Hex(0x584438)},                                // chaud
        {Hex(0x808080)},                                               // brillant, for meshes that are added
        {Hex(0xc4c8d0), Hex(0x808488), Hex(0x5c6068), Hex(0x44484c)},  // metal
        {Hex(0xe0e4f0), Hex(0x707480), Hex(0xa0a4b0), Hex(0x383c48)},  // chrome
        {Hex(0x909090), Hex(0x5c5c5c)},                                // mat
        {Hex(0xd8c480), Hex(0x907c50), Hex(0x584828)},                 // gold
    };
    std::vector<Palette::Entry> colours(kSteps);  // the ramps begin at 16
    const auto toByte = [](float value) { return static_cast<std::uint8_t>(std::lround(value * 255)); };
    for (const Gradient& ramp : ramps) {
        for (int step = 0; step < kSteps; ++step) {
            const Rgba offset = ramp(step / (kSteps - 1.0f));
            colours.push_back({toByte(offset.r), toByte(offset.g), toByte(offset.b)});
        }
    }
    colours.resize(Palette::kSize);
    SaveColours("material", colours);
}

void MakePalettes() {
    SaveRemappingPalette("pres", FrontEndPalette());
    SaveMaterials();
}

const Recipe kPalettes{"palettes", Pack::kPres, MakePalettes};

}  // namespace

const Palette& FrontEndPalette() {
    static const Palette palette = [] {
        std::vector<Rgba> samples;
        const auto addRamp = [&](const Gradient& ramp, Rgba light) {
            for (float t = 0.1f; t < 0.95f; t += 0.05f) samples.push_back(ramp(t) * light);
        };
        for (const Land& land : Lands()) {
            for (const auto& [name, weather] : land.weathers) {
                addRamp({weather.zenith, weather.horizon, weather.litCloud}, kWhite);
                for (const auto& [surfaceName, surface] : land.surfaces) {
                    addRamp(surface.colours, weather.skylight);
                    addRamp(surface.colours, weather.skylight + weather.sunlight);
                }
            }
        }
        return Palette::ForWorld(samples);
    }();
    return palette;
}

}  // namespace datagen
