#include "datagen/arenas/ground/relief.h"

#include "datagen/arenas/ground/pattern.h"
#include "datagen/kit/noise.h"

namespace datagen {
namespace {

constexpr float kNowhere = 1500;  // a distance at which nothing has any effect
constexpr float kShoreWidth = 380;
constexpr float kCliffRun = 0.46f;     // horizontal for each unit up: too steep for any ship
constexpr float kLargestWobble = 400;  // with the crags
constexpr float kDoorway = 580;        // a shut door fills no more than this

float DistanceTo(const std::vector<Landform>& landforms, Point p) {
    float nearest = kNowhere;
    for (const auto& [shape, height] : landforms) {
        const float toBox = std::max({shape.low.x - p.x, p.x - shape.high.x, shape.low.y - p.y, p.y - shape.high.y});
        if (toBox < nearest) nearest = std::min(nearest, shape.distance(p));
    }
    return nearest;
}

float RollingGround(const Plan& plan, Point p) {
    float rise = plan.swell * SmoothStep(-0.8f, 0.9f, Noise{plan.seed}.Fractal(p * (1 / 2100.0f), 2));
    for (const auto& [shape, height] : plan.hills) {
        constexpr float kHillRun = 4.5f;
        rise += height * SmoothStep(height * kHillRun, 0, shape.distance(p));
    }
    return kDryLevel + rise;
}

// A place where the ground is made flat.
struct Terrace {
    Point centre;
    float radius, height, blend;
};

std::vector<Terrace> FindTerraces(const Plan& plan) {
    std::vector<Terrace> terraces;
    for (const Site& site : plan.sites) {
        if (site.kind->levelled == 0) continue;
        // The computer pilots look for these two at height 0, and find them only on the lowest dry ground.
        const bool low = site.Is("fuel") || site.Is("shield");
        const Terrace terrace{site.at, site.kind->levelled, low ? kDryLevel : RollingGround(plan, site.at),
                              low ? 900.0f : 400.0f};
        terraces.insert(low ? terraces.end() : terraces.begin(), terrace);
    }
    return terraces;
}

constexpr Locality OutlandLocality(const Plan& plan) {
    return {kDryLevel, plan.rimHeight, 0, kNowhere, kNowhere, kNowhere, kNowhere, 0, 0, 0};
}

Locality ArenaLocality(const Plan& plan, const std::vector<Terrace>& terraces, Point p) {
    const auto noise = [&](int purpose, float size, int octaves) {
        return Noise{plan.seed + purpose}.Fractal(p * (1 / size), octaves);
    };
    Locality here{
        .ground = RollingGround(plan, p),
        .rim = plan.rimHeight + 300 * Saturate(noise(1, 1700, 1)),
        .wobble = 130 * plan.raggedness * noise(2, 900, 2),
        .toFloor = DistanceTo(plan.floors, p),
        .toLake = DistanceTo(plan.lakes, p),
        .toRoad = DistanceTo(plan.roads, p),
        .toPaving = DistanceTo(plan.pavings, p),
        .patches = noise(3, 1500, 2),
        .flecks = noise(4, 800, 2),
        .tint = noise(5, 1100, 1),
    };
    for (const Terrace& terrace : terraces) {
        const float beyond = Length(p - terrace.centre) - terrace.radius;
        here.ground = Mix(here.ground, terrace.height, SmoothStep(terrace.blend, 0, beyond));
    }
    here.ground = Mix(kDryLevel, here.ground, SmoothStep(kShoreWidth / 2, 3 * kShoreWidth, here.toLake));
    constexpr float kSeam = 500;
    const float own = SmoothStep(kArenaReach - 32, kArenaReach - kSeam, std::max(std::abs(p.x), std::abs(p.y)));
    return Mix(OutlandLocality(plan), here, own);
}

// How high a cliff has risen so far in from its foot: scree first, then the face, then a rounded shoulder.
float CliffRise(const Plan& plan, float inside, float height) {
    float t = Saturate(inside / (height * kCliffRun));
    if (t == 0 || t == 1) return t * height;
    if (plan.terraces > 0) {
        const float ledge = std::floor(t * plan.terraces);
        t = Mix(t, (ledge + SmoothStep(0, 0.7f, t * plan.terraces - ledge)) / plan.terraces, 0.85f);
    }
    return height * Mix(t, SmoothStep(0, 1, t), 0.6f);
}

void Raise(ReliefCell& cell, float rise) {
    if (rise <= cell.rise) return;
    cell.height += rise - cell.rise;
    cell.rise = static_cast<std::uint16_t>(rise);
}

void ShapeGround(const Plan& plan, Relief& relief) {
    const Pattern &crags = *FindPattern("crags"), &peaks = *FindPattern("peaks"), &fringe = *FindPattern("fringe");
    const auto [first, cells] = relief.window;
    for (int y = 0; y < cells; ++y) {
        const RowSampler row{relief.localities, 0, cells, y};
        for (int x = 0; x < cells; ++x) {
            const Locality here = row.At(x);
            ReliefCell& cell = relief.cells.At(x, y);
            const float toLake = DistanceToLake(here, fringe.At(first + x, first + y).tone);
            cell.height = here.ground * Mix(Saturate(toLake / kShoreWidth), SmoothStep(0, kShoreWidth, toLake), 0.3f);

            const float crag = crags.At(first + x, first + y).height, inside = here.toFloor + here.wobble + crag;
            if (inside <= 0) continue;
            const float summit = SmoothStep(0.6f, 2.0f, inside / (here.rim * kCliffRun));
            Raise(cell,
                  CliffRise(plan, inside, here.rim) + summit * (peaks.At(first + x, first + y).height + crag / 2));
        }
    }
}

void RaiseRock(const Plan& plan, const Landform& rock, Relief& relief) {
    const Pattern& crags = *FindPattern("crags");
    const Window& window = relief.window;
    // The outline is smooth, so it too is measured by blocks.
    const Shape reach = rock.shape.Grown(kLargestWobble);
    Grid<float> depths{relief.localities.Width(), relief.localities.Height(), -kNowhere};
    window.ForEachCell(reach.low, reach.high, [&](int x, int y) {
        if (x % kBlockCells != 0 || y % kBlockCells != 0) return;
        const float wobble = relief.localities.At(x / kBlockCells, y / kBlockCells).wobble;
        depths.At(x / kBlockCells, y / kBlockCells) = wobble / 2 - rock.shape.distance(window.Centre(x + 1, y + 1));
    });
    window.ForEachCell(reach.low, reach.high, [&](int x, int y) {
        if (depths.At(x / kBlockCells, y / kBlockCells) < -kLargestWobble / 3) return;
        const float crag = crags.At(window.first + x, window.first + y).height;
        const float inside = depths.Sample(Point{x + 0.5f, y + 0.5f} * (1.0f / kBlockCells)) + 0.8f * crag;
        Raise(relief.cells.At(x, y), CliffRise(plan, inside, rock.height + 0.4f * crag));
    });
}

void BuildWall(const Plan& plan, const Landform& wall, Relief& relief) {
    constexpr float kFaceDepth = 3 * kMapCellSize, kBattlement = 128, kBattlementHeight = 48;
    Shape shape = wall.shape;
    for (const Site& door : plan.sites) {
        if (door.Is("door"))
            shape = shape - Line(door.at - Ahead(door.heading, 400), door.at + Ahead(door.heading, 400), kDoorway);
    }
    relief.window.ForEachCell(shape.low, shape.high, [&](int x, int y) {
        const Point p = relief.window.Centre(x, y);
        const float distance = shape.distance(p);
        if (distance > 0) return;
        const int square = static_cast<int>(std::floor(p.x / kBattlement) + std::floor(p.y / kBattlement));
        const bool isFace = distance > -kFaceDepth, raised = isFace && !plan.land->plated && square % 2 == 0;
        const float top = kDryLevel + wall.height + (raised ? kBattlementHeight : 0);
        ReliefCell& cell = relief.cells.At(x, y);
        if (top < cell.height) return;
        cell = {top, static_cast<std::uint16_t>(wall.height), isFace ? Cover::kWallFace : Cover::kWallTop};
        if (!isFace) return;
        const Point outward{shape.distance(p + Point{4, 0}) - distance, shape.distance(p + Point{0, 4}) - distance};
        cell.detail = static_cast<std::uint8_t>(std::lround((90 - AngleOf(outward)) * 256 / 360));
    });
}

// Scenery on a peak or a ledge needs a level place for its foot.
void CutFooting(Point centre, Relief& relief) {
    constexpr float kRadius = 110, kBlend = 60;
    const float level = relief.HeightAt(centre);
    const Point reach{kRadius + kBlend, kRadius + kBlend};
    relief.window.ForEachCell(centre - reach, centre + reach, [&](int x, int y) {
        ReliefCell& cell = relief.cells.At(x, y);
        if (cell.rise == 0 || cell.cover != Cover::kNone) return;
        cell.height =
            Mix(level, cell.height, SmoothStep(kRadius, kRadius + kBlend, Length(relief.window.Centre(x, y) - centre)));
    });
}

// A tree or a boulder, standing on the ground at its centre.
void Plant(Relief& relief, Point centre, float radius, float height, Cover cover, bool pointed, float tone) {
    const float foot = relief.HeightAt(centre);
    relief.window.ForEachCell(centre - Point{radius, radius}, centre + Point{radius, radius}, [&](int x, int y) {
        const float leaves = Speckle((relief.window.first + x) & 255, (relief.window.first + y) & 255);
        const float out = Length(relief.window.Centre(x, y) - centre) / radius + 0.16f * leaves;
        if (out >= 1) return;
        const float share = pointed ? 1 - out : std::sqrt(1 - out * out);
        ReliefCell& cell = relief.cells.At(x, y);
        constexpr float kLongestDrop = 70;  // nothing can overhang, so it would run all the way down a cliff
        if (foot + height * share <= cell.height || cell.height < foot - kLongestDrop) return;
        cell.height = foot + height * share;
        cell.cover = cover;
        cell.detail = static_cast<std::uint8_t>(255 * (0.35f * tone + 0.4f * share + 0.25f * leaves));
    });
}

// Trees go on level high ground and boulders on the floor, low enough for a ship to pass over. Their lattice repeats
// with the outland's tiles.
void Scatter(const Plan& plan, Relief& relief) {
    constexpr int kSpacing = 16, kRepeat = Pattern::kPeriod / kSpacing;
    const Window& window = relief.window;
    for (int y = 0; y < window.cells; y += kSpacing) {
        for (int x = 0; x < window.cells; x += kSpacing) {
            const int column = (window.first + x) / kSpacing, row = (window.first + y) / kSpacing;
            Dice dice{Scramble(column & (kRepeat - 1), row & (kRepeat - 1), plan.seed)};
            const Point at = window.Centre(x + dice.Below(kSpacing), y + dice.Below(kSpacing));
            const float chance = dice.Between(0, 1), size = dice.Between(0.6f, 1.2f), tone = dice.Between(0, 1);
            const ReliefCell cell = relief.CellAt(at);
            const Locality here = relief.localities.Sample(window.Place(at) * (1.0f / kBlockCells));
            const auto isNear = [&](const Site& site) { return Length(site.at - at) < site.kind->levelled + 150; };
            const auto isLevel = [&](Point step) { return std::abs(relief.HeightAt(at + step) - cell.height) < 45; };
            if (cell.cover != Cover::kNone || !std::ranges::all_of(RegularCorners(4, 32), isLevel)) continue;

            const bool pointed = plan.land->conifers;
            if (cell.rise > 250 && chance < plan.treeCover * (1 + here.patches)) {
                if (std::ranges::any_of(plan.sites, isNear)) continue;
                Plant(relief, at, size * (pointed ? 62 : 84), size * (pointed ? 240 : 130), Cover::kTree, pointed,
                      tone);
            } else if (cell.rise < 100 && std::min({here.toRoad, here.toPaving, here.toLake + 100}) > 60) {
                const float wanted =
                    0.1f * Saturate(here.flecks) + 0.5f * SmoothStep(-450, 0, here.toFloor + here.wobble);
                if (Speckle(column, row, plan.seed) > wanted || std::ranges::any_of(plan.sites, isNear)) continue;
                Plant(relief, at, size * 40, size * 26, Cover::kBoulder, false, tone);
            }
        }
    }
}

Relief EmptyRelief(Window window, const Locality& everywhere) {
    const int blocks = window.cells / kBlockCells;
    return {window, {blocks, blocks, everywhere}, {window.cells, window.cells}};
}

}  // namespace

Locality Mix(const Locality& a, const Locality& b, float t) {
    return {Mix(a.ground, b.ground, t),     Mix(a.rim, b.rim, t),         Mix(a.wobble, b.wobble, t),
            Mix(a.toFloor, b.toFloor, t),   Mix(a.toLake, b.toLake, t),   Mix(a.toRoad, b.toRoad, t),
            Mix(a.toPaving, b.toPaving, t), Mix(a.patches, b.patches, t), Mix(a.flecks, b.flecks, t),
            Mix(a.tint, b.tint, t)};
}

const ReliefCell& Relief::CellAt(Point world) const {
    const Point place = window.Place(world);
    return cells.Nearest(static_cast<int>(std::floor(place.x)), static_cast<int>(std::floor(place.y)));
}

float DistanceToLake(const Locality& locality, float fringe) {
    return locality.toLake + 0.7f * locality.wobble + 70 * (fringe - 0.5f);
}

Relief ShapeArena(const Plan& plan) {
    Relief relief = EmptyRelief({-kArenaTiles * kTileCells / 2, kArenaTiles * kTileCells}, {});
    const std::vector<Terrace> terraces = FindTerraces(plan);
    relief.localities.Generate([&](int x, int y) {
        constexpr float kToMiddle = (kBlockCells - 1) * kMapCellSize / 2.0f;
        return ArenaLocality(plan, terraces,
                             relief.window.Centre(x * kBlockCells, y * kBlockCells) + Point{kToMiddle, -kToMiddle});
    });
    ShapeGround(plan, relief);
    for (const Landform& rock : plan.rocks) RaiseRock(plan, rock, relief);
    for (const Landform& wall : plan.walls) BuildWall(plan, wall, relief);
    for (const Site& site : plan.sites) {
        if (!site.kind->scenery.empty()) CutFooting(site.at, relief);
    }
    Scatter(plan, relief);
    return relief;
}

Relief ShapeOutland(const Plan& plan) {
    constexpr int kMargin = kTileCells / 2;
    Relief relief = EmptyRelief({-kMargin, kOutlandTiles * kTileCells + 2 * kMargin}, OutlandLocality(plan));
    ShapeGround(plan, relief);
    Scatter(plan, relief);
    return relief;
}

}  // namespace datagen
