#include "datagen/arenas/ground/pattern.h"

#include <iterator>
#include <optional>

#include "datagen/frame/parallel.h"
#include "datagen/kit/noise.h"
#include "world/terrain/map_units.h"

namespace datagen {
namespace {

using Grain = Pattern::Grain;

// Each of these has so many features along a side of the pattern.
float Stains(Point p, int features, int octaves, std::uint32_t seed) {
    return Noise{seed, features, features}.Fractal(p * features, octaves);
}

float Crests(Point p, int features, int octaves, std::uint32_t seed) {
    return Noise{seed, features, features}.Ridged(p * features, octaves);
}

Cell Plates(Point p, int features, std::uint32_t seed) {
    const Point bend{Stains(p, features, 2, seed + 1), Stains(p, features, 2, seed + 2)};
    return Noise{seed, features, features}.Cells(p * features + bend * 0.16f);
}

// 1 on top of a stone, 0 between them; `share` of the places have one.
float Stones(Point p, int features, float share, std::uint32_t seed) {
    const Cell cell = Plates(p, features, seed);
    return cell.shade < share ? SmoothStep(0.3f + 0.15f * cell.shade / share, 0.1f, cell.distance) : 0;
}

Grain Grass(Point p) {
    const float tufts = Stains(p, 48, 2, 1), clumps = Stones(p, 26, 0.3f, 3);
    return {0.52f + 0.2f * Stains(p, 8, 3, 2) + 0.17f * tufts - 0.25f * clumps, 3 * tufts + 9 * clumps};
}

Grain Tussocks(Point p) {
    const Cell cell = Plates(p, 30, 5);
    const float mound = SmoothStep(0.7f, 0.05f, cell.distance) * SmoothStep(-0.5f, 0.3f, Stains(p, 7, 2, 9));
    return {0.3f + 0.36f * mound + 0.14f * cell.shade + 0.14f * Stains(p, 64, 2, 8), 12 * mound};
}

Grain Dirt(Point p) {
    const float grit = Stains(p, 64, 2, 11), stones = Stones(p, 40, 0.16f, 12), lumps = Stains(p, 12, 3, 15);
    return {0.48f + 0.2f * lumps + 0.11f * grit + 0.3f * stones, 1.5f * grit + 7 * lumps + 8 * stones};
}

Grain CrackedMud(Point p) {
    const Cell cell = Plates(p, 20, 21);
    const float plate = SmoothStep(0.0f, 0.11f, cell.border + 0.05f * Saturate(Stains(p, 5, 1, 26)));
    return {(0.5f + 0.2f * cell.shade + 0.15f * Stains(p, 24, 3, 25)) * Mix(0.35f, 1, plate), 4 * plate};
}

Grain Gravel(Point p) {
    const Cell cell = Plates(p, 52, 31);
    const float stone = SmoothStep(0.0f, 0.3f, cell.border), large = Stones(p, 18, 0.22f, 36);
    return {0.24f + 0.26f * cell.shade + 0.16f * stone + 0.16f * Stains(p, 8, 3, 35) + 0.2f * large,
            3.5f * stone + 16 * large};
}

Grain Drifts(Point p) {
    const float phase = 20 * p.x + 11 * p.y + 1.5f * Stains(p, 6, 2, 41);
    const float ripple = Polar(360 * phase).x * SmoothStep(-0.5f, 0.5f, Stains(p, 5, 1, 42));
    return {0.6f + 0.2f * Stains(p, 10, 3, 43) + 0.07f * Stains(p, 96, 1, 44) + 0.08f * ripple,
            2.6f * ripple + 26 * Crests(p, 6, 3, 45)};
}

Grain Ice(Point p) {
    const Cell floe = Plates(p, 8, 51);
    const float seams =
        SmoothStep(0.035f, 0.0f, floe.border) + 0.4f * SmoothStep(0.05f, 0.0f, Plates(p, 19, 55).border);
    return {0.28f + 0.24f * floe.shade + 0.2f * Stains(p, 12, 4, 54) + 0.42f * seams, 1.5f * seams};
}

Grain Slabs(Point p) {
    const Cell cell = Plates(p, 11, 61);
    const float slab = SmoothStep(0.0f, 0.07f, cell.border), wear = Stains(p, 24, 3, 65);
    return {(0.42f + 0.28f * cell.shade + 0.16f * wear) * Mix(0.4f, 1, slab), slab * (3 + 7 * cell.shade) + 3 * wear};
}

Grain Flagstones(Point p) {
    constexpr int kStones = 16;
    const Point place = p * kStones;
    const int column = static_cast<int>(place.x), row = static_cast<int>(place.y);
    const bool joint = std::min(place.x - column, place.y - row) < 1.0f * kStones / Pattern::kPeriod;
    const float tone = 0.42f + 0.24f * Speckle(column, row, 71) + 0.18f * Stains(p, 16, 4, 72);
    return joint ? Grain{0.45f * tone, 0} : Grain{tone, 3};
}

// Dark plates whose cracks take the brightest colours.
Grain Crust(Point p) {
    const Cell cell = Plates(p, 13, 81);
    const float crack = SmoothStep(0.085f, 0.0f, cell.border), heat = SmoothStep(-0.5f, 0.5f, Stains(p, 4, 2, 85));
    return {0.14f + 0.14f * cell.shade + 0.08f * Stains(p, 40, 2, 86) + crack * Mix(0.2f, 0.78f, heat), -5 * crack};
}

Grain Lava(Point p) {
    const Cell raft = Plates(p, 15, 91);
    const float skin = SmoothStep(0.02f, 0.26f, raft.border) * SmoothStep(-0.6f, 0.3f, Stains(p, 5, 2, 95));
    return {0.78f + 0.18f * Stains(p, 20, 3, 96) - skin * (0.4f + 0.3f * raft.shade), 0};
}

Grain Ripples(Point p) {
    const float swirl = Crests(p + Point{Stains(p, 6, 2, 101), Stains(p, 6, 2, 102)} * 0.03f, 12, 2, 103);
    return {0.24f + 0.42f * swirl * swirl + 0.16f * Stains(p, 4, 2, 104) + 0.3f * Stones(p, 36, 0.06f, 105), 0};
}

// Its height is how far a cliff stands out from its line.
Grain Crags(Point p) {
    const Cell block = Plates(p, 14, 111);
    const float ribs = Crests(p, 7, 4, 115);
    return {0.2f + 0.4f * ribs + 0.16f * block.shade + 0.16f * Stains(p, 40, 2, 116),
            130 * (ribs - 0.55f) + 70 * std::min(block.border, 0.35f) - 14};
}

// Its height is that of the high ground round an arena.
Grain Peaks(Point p) {
    const float ridge = Crests(p, 2, 5, 121);
    return {ridge, 620 * ridge * ridge};
}

Grain Billows(Point p) { return {0.5f + 0.5f * Stains(p, 5, 6, 131), 0}; }

Grain Fringe(Point p) { return {0.5f + 0.5f * Stains(p, 16, 4, 141), 0}; }

constexpr struct {
    std::string_view name;
    Grain (*grainAt)(Point);
} kPatterns[] = {
    {"grass", Grass},   {"tussocks", Tussocks}, {"dirt", Dirt},   {"cracked", CrackedMud},
    {"gravel", Gravel}, {"drifts", Drifts},     {"ice", Ice},     {"slabs", Slabs},
    {"crust", Crust},   {"ripples", Ripples},   {"lava", Lava},   {"flagstones", Flagstones},
    {"crags", Crags},   {"billows", Billows},   {"peaks", Peaks}, {"fringe", Fringe},
};

}  // namespace

Pattern::Pattern(Grain (*grainAt)(Point)) {
    grains_.Generate([&](int column, int row) { return grainAt(Point{column + 0.5f, row + 0.5f} * (1.0f / kPeriod)); });
}

Point Pattern::Slope(int column, int row) const {
    const float here = At(column, row).height;
    return Point{At(column + 1, row).height - here, here - At(column, row + 1).height} * (1.0f / kMapCellSize);
}

float Pattern::Tone(Point cell) const {
    const int x = static_cast<int>(std::floor(cell.x)), y = static_cast<int>(std::floor(cell.y));
    const auto along = [&](int row) { return Mix(At(x, row).tone, At(x + 1, row).tone, cell.x - x); };
    return Mix(along(y), along(y + 1), cell.y - y);
}

const Pattern* FindPattern(std::string_view name) {
    static const auto patterns = [] {
        std::vector<std::optional<Pattern>> all(std::size(kPatterns));
        ParallelFor(std::ssize(kPatterns), [&](int i) { all[i].emplace(kPatterns[i].grainAt); });
        return all;
    }();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (kPatterns[i].name == name) return &*patterns[i];
    }
    return nullptr;
}

}  // namespace datagen
