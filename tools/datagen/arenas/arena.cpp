#include "datagen/arenas/arena.h"

#include "datagen/arenas/routes/inspection.h"
#include "datagen/arenas/sky.h"
#include "datagen/kit/noise.h"

namespace datagen {
namespace {

constexpr float kHoverHeight = 100;

Vec3 Above(const Relief& relief, Point at, float lift) { return {at.x, relief.HeightAt(at) + lift, at.y}; }

// Opponents take starts that follow each other in the list, so each is the farthest that is left from the one before.
std::vector<Site> StartsInOrder(const Plan& plan) {
    std::vector<Site> starts;
    std::ranges::copy_if(plan.sites, std::back_inserter(starts), [](const Site& site) { return site.Is("start"); });
    for (auto next = starts.begin() + 1; next < starts.end(); ++next) {
        const auto distance = [before = next[-1].at](const Site& site) { return Length(site.at - before); };
        std::iter_swap(next, std::ranges::max_element(next, starts.end(), {}, distance));
    }
    return starts;
}

void PlaceSite(Arena& arena, const Relief& relief, const Site& site) {
    const SiteKind& kind = *site.kind;
    const auto mark = [&](std::string name, Point at) {
        arena.marks.push_back({std::move(name), Above(relief, at, kind.lift), site.heading});
    };
    const Point aside = Ahead(site.heading + 90, 400);
    if (!kind.scenery.empty())
        arena.scenery.push_back({std::string{kind.scenery}, Above(relief, site.at, 0), site.heading});
    if (!kind.mark.empty())
        mark(std::string{kind.mark} + (site.number > 0 ? std::to_string(site.number) : ""), site.at);

    for (const float side : {-1, 1}) {
        if (site.Is("fuel")) mark("fbenter", site.at + aside * side);
        if (!site.Is("shield")) continue;
        mark(side < 0 ? "spark" : "sparklnk", site.at + aside * side);
        arena.scenery.push_back({"de_pylon", Above(relief, site.at + aside * side, 0)});
    }
    // Lights chase each other round the two bases that have nothing else to show from afar.
    if (!site.Is("fuel") && !site.Is("ammo")) return;
    constexpr int kTurns = 4, kLights = 8;
    for (int i = 0; i < kLights; ++i) {
        mark((site.Is("fuel") ? "bflash" : "flash") + std::to_string(i % kTurns + 1),
             site.at + Ahead(site.heading + 360.0f * (i + 0.5f) / kLights, 500));
    }
}

void PlaceSites(Arena& arena, const Relief& relief) {
    for (const char* name : {"start", "respawn"}) {
        for (const Site& start : StartsInOrder(arena.plan)) {
            arena.marks.push_back({name, Above(relief, start.at, start.kind->lift), start.heading});
        }
    }
    for (const Site& site : arena.plan.sites) {
        if (!site.Is("start")) PlaceSite(arena, relief, site);
    }
}

}  // namespace

Arena BuildArena(Plan plan) {
    Arena arena{std::move(plan)};
    const Relief relief = ShapeArena(arena.plan);
    const Passage passage{arena.plan, relief};
    arena.routes = LayRoutes(arena.plan, passage);
    arena.faults = FindFaults(arena.plan, relief, passage, arena.routes);
    if (!arena.faults.empty()) return arena;

    for (const Point waypoint : arena.routes.waypoints)
        arena.waypoints.push_back(Above(relief, waypoint, kHoverHeight));
    PlaceSites(arena, relief);
    arena.tiles = PaintTiles(arena.plan, relief, LayMarkings(arena.plan));
    arena.outland = PaintTiles(arena.plan, ShapeOutland(arena.plan), {});
    arena.sky = PaintSky(arena.plan);
    return arena;
}

Palette ChoosePalette(std::span<const Arena> arenas) {
    constexpr int kGroundSamples = 2000, kSkySamples = 900, kWallSamples = 100;
    const Land& land = *arenas.front().plan.land;
    Dice dice{1};
    std::vector<Rgba> samples(kSkySamples / 10, land.haze);
    const auto pick = [&dice](const auto& values) { return values[dice.Below(static_cast<int>(values.size()))]; };
    for (const Arena& arena : arenas) {
        for (int i = 0; i < kGroundSamples; ++i) {
            samples.push_back(Palette::Unpack(pick(arena.tiles[i % arena.tiles.size()].cells.Values()).colour));
        }
        for (int i = 0; i < kSkySamples; ++i) samples.push_back(pick(arena.sky.Values()));
    }
    for (int shade = 0; shade < kWallShades; ++shade) {
        const Canvas wall = PaintWall(land, shade);
        for (int i = 0; i < kWallSamples; ++i) samples.push_back(pick(wall.Values()));
    }
    return Palette::ForWorld(samples);
}

}  // namespace datagen
