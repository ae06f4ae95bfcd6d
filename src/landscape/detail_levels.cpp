#include "landscape/detail_levels.h"

#include <array>

#include "landscape/renderer.h"

namespace {

// A layer's map resolution and fading.
struct Band {
    int length = 0;
    int lod = 0;
    int depthCueLevel = 0;
};

struct Plan {
    std::array<Band, kMaxLayers> bands;  // nearest first; the unused ones have no length
    bool halfResolution = false;
    int interpolatedLayers = 0;  // counted from the nearest
    int depthLayers = 0;
};

constexpr Plan kNormalPlans[kDetailLevelCount] = {
    {.bands = {{{300}, {100, 1}, {70, 2}, {50, 2, 1}, {35, 2, 2}, {20, 2, 3}}},
     .halfResolution = true,
     .depthLayers = 4},
    {.bands = {{{330}, {250, 1}, {80, 2}, {60, 2, 1}, {40, 2, 2}, {20, 2, 3}}}, .depthLayers = 2},
    {.bands = {{{160}, {200}, {300, 1}, {100, 2}, {80, 2, 1}, {60, 2, 2}, {40, 2, 3}}},
     .interpolatedLayers = 1,
     .depthLayers = 4},
    {.bands = {{{400}, {400, 1}, {100, 2}, {80, 2, 1}, {60, 2, 2}, {40, 2, 3}}},
     .interpolatedLayers = 6,
     .depthLayers = 2},
};

constexpr Plan kLowMemoryPlans[kDetailLevelCount] = {
    {.bands = {{{500}, {100}}}, .halfResolution = true, .depthLayers = 1},
    {.bands = {{{550}, {200}}}, .depthLayers = 1},
    {.bands = {{{160}, {500}, {180}}}, .interpolatedLayers = 1, .depthLayers = 2},
    {.bands = {{{800}, {150}}}, .interpolatedLayers = 2, .depthLayers = 1},
};

}  // namespace

void ApplyDetailLevel(PLandscapeRenderer& renderer, int level, bool lowMemory) {
    if (level < 0 || level >= kDetailLevelCount) return;
    const Plan& plan = lowMemory ? kLowMemoryPlans[level] : kNormalPlans[level];

    std::vector<LayerSettings> layers;
    for (int index = 0; index < kMaxLayers && plan.bands[index].length > 0; ++index) {
        const Band& band = plan.bands[index];
        layers.push_back({.length = band.length,
                          .lod = band.lod,
                          .depthCueLevel = band.depthCueLevel,
                          .halfResolution = plan.halfResolution,
                          .interpolation = index < plan.interpolatedLayers,
                          .depthWrite = index < plan.depthLayers});
    }
    renderer.Configure(layers);
    if (plan.halfResolution) renderer.SpanMask |= kSpanHalfResolution;
}
