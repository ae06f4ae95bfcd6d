#include "datagen/arenas/ground/ground_paint.h"

#include "datagen/arenas/ground/pattern.h"

namespace datagen {
namespace {

// One surface of a cell, and how much of those below it hides.
struct Layer {
    const Surface* surface;
    float share;
    float toneShift = 0;
    float roughness = 1;  // how much of the pattern's relief shows in the light
};

}  // namespace

GroundPainter::GroundPainter(const Plan& plan, const Relief& relief, std::vector<Marking> markings)
    : plan_(plan),
      relief_(relief),
      fringe_(*FindPattern("fringe")),
      daylight_(plan, relief),
      markings_(std::move(markings)) {}

Point GroundPainter::SlopeAt(int x, int y) const {
    const ReliefCell& centre = relief_.cells.At(x, y);
    if (centre.cover >= Cover::kWallTop) return {};
    const auto height = [&](int dx, int dy) {
        const ReliefCell& cell = relief_.cells.Nearest(x + dx, y + dy);
        return cell.cover >= Cover::kWallTop ? centre.height : cell.height;
    };
    return Point{height(1, 0) - height(-1, 0), height(0, -1) - height(0, 1)} * (0.5f / kMapCellSize);
}

GroundPainter::Coat GroundPainter::CoatAt(int x, int y, const Locality& here) const {
    const ReliefCell& cell = relief_.cells.At(x, y);
    const int column = relief_.window.first + x, row = relief_.window.first + y;
    const float fringeTone = fringe_.At(column, row).tone, fringe = fringeTone - 0.5f;
    const Point slope = SlopeAt(x, y);
    if (cell.cover == Cover::kTree) return {plan_.land->foliage(cell.detail / 255.0f), slope * 0.4f};
    if (cell.cover == Cover::kBoulder) return {plan_.cliffs.colours(0.3f + cell.detail / 400.0f), slope};
    if (cell.cover != Cover::kNone) return {plan_.land->masonry(0.45f + 0.4f * fringe)};

    const float toLake = DistanceToLake(here, fringeTone), steepness = Length(slope);
    const float bare = cell.rise > 0 ? SmoothStep(0.9f, 1.4f, steepness + fringe) : 0;
    const float strata = bare > 0 ? fringe_.Tone({(cell.height + here.wobble / 2) / 7, 0}) - 0.5f : 0;
    const Layer topDown[] = {
        {&plan_.cliffs, bare, 0.8f * strata + 0.1f * here.tint, 0},
        {&plan_.heights, SmoothStep(40, 90, cell.rise), 0.2f * fringe},
        {&plan_.liquid, SmoothStep(10, -6, toLake), 0.4f * SmoothStep(-90, 0, toLake)},
        {&plan_.paving, SmoothStep(6, -6, here.toPaving + 90 * fringe), 0.1f * here.tint},
        {&plan_.shore, SmoothStep(300, 220, toLake + 260 * fringe), -0.35f * SmoothStep(200, 0, toLake)},
        {&plan_.road, SmoothStep(40, -40, here.toRoad + 0.4f * here.wobble + 200 * fringe),
         -0.22f * SmoothStep(34, 0, std::abs(here.toRoad + 105))},
        {&plan_.flecks, SmoothStep(0.42f, 0.54f, here.flecks + 0.6f * fringe)},
        {&plan_.patches, SmoothStep(0.05f, 0.25f, here.patches + 0.7f * fringe), -0.1f * here.tint},
        {&plan_.ground, 1, 0.16f * here.tint},
    };
    Coat coat{kBlack, slope};
    float showing = 1;
    for (const auto& [surface, share, toneShift, roughness] : topDown) {
        if (share == 0) continue;
        const float weight = showing * share, tone = surface->pattern->At(column, row).tone + toneShift;
        coat.colour = coat.colour + surface->colours(tone) * weight;
        coat.slope = coat.slope + surface->pattern->Slope(column, row) * (weight * roughness);
        coat.glow += weight * Saturate((tone - surface->glowsFrom) * 5);
        if (share == 1) break;
        showing -= weight;
    }
    return coat;
}

void GroundPainter::ApplyMarkings(int left, int top, Grid<Coat>& coats) const {
    const Window& window = relief_.window;
    const Point tileLow = window.Centre(left, top + kTileCells - 1),
                tileHigh = window.Centre(left + kTileCells - 1, top);
    for (const Marking& marking : markings_) {
        const Shape& shape = marking.shape;
        const Point low{std::max(shape.low.x, tileLow.x), std::max(shape.low.y, tileLow.y)};
        const Point high{std::min(shape.high.x, tileHigh.x), std::min(shape.high.y, tileHigh.y)};
        window.ForEachCell(low, high, [&](int x, int y) {
            const Point p = window.Centre(x, y);
            const float cover = Saturate(0.5f - shape.distance(p) / kMapCellSize);
            if (cover == 0 || !coats.Contains(x - left, y - top)) return;
            const Rgba colour = marking.paint(p);
            const float share = cover * colour.a;
            Coat& coat = coats.At(x - left, y - top);
            coat = {coat.colour + (colour - coat.colour) * share, coat.slope * (1 - share),
                    Mix(coat.glow, marking.glow, share)};
        });
    }
}

Canvas GroundPainter::PaintTile(int left, int top) const {
    Grid<Coat> coats{kTileCells, kTileCells};
    Canvas tile{kTileCells, kTileCells, kBlack};  // at first, the light that a glowing lake sheds on its banks
    const Rgba lakeLight = plan_.liquid.colours(0.6f) * Saturate(0.5f - plan_.liquid.glowsFrom) * 2;
    for (int y = 0; y < kTileCells; ++y) {
        const RowSampler localities{relief_.localities, left, kTileCells, top + y};
        for (int x = 0; x < kTileCells; ++x) {
            const Locality here = localities.At(left + x);
            coats.At(x, y) = CoatAt(left + x, top + y, here);
            tile.At(x, y) =
                lakeLight * SmoothStep(800, -100, here.toLake + relief_.cells.At(left + x, top + y).height / 2);
        }
    }
    ApplyMarkings(left, top, coats);

    for (int y = 0; y < kTileCells; ++y) {
        const RowSampler surroundings{daylight_.surroundings, left, kTileCells, top + y};
        for (int x = 0; x < kTileCells; ++x) {
            const Coat& coat = coats.At(x, y);
            const float height = relief_.cells.At(left + x, top + y).height;
            const Rgba light =
                tile.At(x, y) + daylight_.At(left + x, top + y, coat.slope, surroundings.At(left + x) - height);
            // The highest ground is also the farthest, so it can be given more haze than the renderer's steps bring.
            const float haze = 0.3f * SmoothStep(700, 1900, height);
            tile.At(x, y) = Mix(coat.colour * Mix(light, kWhite, coat.glow), plan_.land->haze, haze);
        }
    }
    return tile;
}

}  // namespace datagen
