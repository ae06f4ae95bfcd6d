#include "datagen/arenas/ground/tile_pages.h"

#include "datagen/arenas/ground/ground_paint.h"
#include "datagen/kit/noise.h"

namespace datagen {
namespace {

// Where the copies lie on a page, in quarters of its width. They are all the fog that there is.
constexpr struct {
    int left, top, reduction;
    float haze;
} kPageAreas[] = {
    {0, 0, 1, 0}, {0, 4, 2, 0.11f}, {2, 4, 4, 0.25f}, {2, 5, 4, 0.4f}, {3, 5, 4, 0.56f}, {3, 4, 4, 0.74f},
};

struct Column {
    float height = 0;
    std::uint8_t textureCode = TilePage::kUntextured;
};

std::uint8_t WallTextureCode(const Plan& plan, std::uint8_t heading) {
    const Point outward = Ahead(heading * 360.0f / 256);
    const float sunward = Dot(outward, Ahead(plan.sunBearing));
    const int shade = sunward > 0.3f ? 2 : sunward > -0.65f ? 1 : 0;
    return static_cast<std::uint8_t>(2 * shade + (std::abs(outward.x) > std::abs(outward.y) ? 1 : 0));
}

// The mean of each four, unless one is a wall's face: a wall must stay upright and textured from afar.
Grid<Column> Halved(const Grid<Column>& columns) {
    Grid<Column> halved{columns.Width() / 2, columns.Height() / 2};
    halved.Generate([&](int x, int y) {
        Column mean, face;
        for (int i = 0; i < 4; ++i) {
            const Column& column = columns.At(2 * x + i % 2, 2 * y + i / 2);
            mean.height += column.height / 4;
            if (column.textureCode != TilePage::kUntextured && column.height > face.height) face = column;
        }
        return face.height > 0 ? face : mean;
    });
    return halved;
}

// Takes the finest steps that span the tile's heights.
void ChooseAltitudeScale(TilePage& page, const Grid<Column>& columns) {
    const auto [lowest, highest] = std::ranges::minmax(columns.Values(), {}, &Column::height);
    page.textured =
        std::ranges::any_of(columns.Values(), [](Column c) { return c.textureCode != TilePage::kUntextured; });
    // Textures hang from their tile's base, so the courses of a wall meet only if all its tiles have the same.
    page.baseAltitude = page.textured ? 0 : static_cast<int>(lowest.height / kMapCellSize);
    const float steps = highest.height / kMapCellSize - page.baseAltitude;
    page.altitudeShift = steps * 4 <= 255 ? 2 : steps * 2 <= 255 ? 1 : 0;
}

TilePage MakePage(const Plan& plan, const Relief& relief, const GroundPainter& painter, int left, int top) {
    Grid<Column> columns{kTileCells, kTileCells};
    columns.Generate([&](int x, int y) {
        const ReliefCell& cell = relief.cells.At(left + x, top + y);
        return cell.cover == Cover::kWallFace ? Column{cell.height, WallTextureCode(plan, cell.detail)}
                                              : Column{cell.height};
    });
    const Canvas colours = WithSmallerLevels(painter.PaintTile(left, top), plan.land->haze);
    TilePage page{{colours.Width(), colours.Height()}};
    ChooseAltitudeScale(page, columns);

    for (const auto& area : kPageAreas) {
        if (columns.Width() > kTileCells / area.reduction) columns = Halved(columns);
        for (int y = 0; y < columns.Height(); ++y) {
            for (int x = 0; x < columns.Width(); ++x) {
                const int pageX = area.left * kTileCells / 4 + x, pageY = area.top * kTileCells / 4 + y;
                const auto [height, textureCode] = columns.At(x, y);
                const float altitude = (height / kMapCellSize - page.baseAltitude) * (1 << page.altitudeShift);
                // A little noise hides the steps between the palette's colours.
                const Rgba colour = colours.At(pageX, pageY) + Grey(0.03f * (Speckle(pageX, pageY) - 0.5f));
                page.cells.At(pageX, pageY) = {
                    Palette::Pack(colour), static_cast<std::uint8_t>(std::min(altitude + 0.5f, 255.0f)), textureCode};
            }
        }
    }
    return page;
}

// `along` and `up` are in texels of four units, `up` from height 0.
Rgba WallColour(const Land& land, int along, int up) {
    constexpr int kSide = 256, kPlinthTop = 52, kBandFoot = 108, kBandTop = 119;
    const int blockHeight = land.plated ? 40 : 13, blockWidth = 32;
    const int course = up / blockHeight, shifted = (along + (land.plated ? 0 : course * blockWidth / 2)) % kSide;
    const int inX = shifted % blockWidth, inY = up % blockHeight;
    const Point place = Point(along, up) * (1.0f / kSide);
    const float streaks = Noise{1, 32, 4}.Fractal({place.x * 32, place.y * 4}, 2);

    float tone = 0.42f + 0.22f * Speckle(shifted / blockWidth, course) +
                 0.1f * Noise{2, 32, 32}.Fractal(place * 32, 3) + 0.07f * streaks;
    if (inX == 0 || inY == 0) tone -= 0.3f;
    if (inX == 1 || inY == blockHeight - 1) tone += 0.16f;
    if (land.plated && inX % 24 == 4 && inY % 8 == 4) tone += 0.35f;  // rivets
    if (up < kPlinthTop) tone -= 0.12f + 0.2f * SmoothStep(kPlinthTop, 30, up + 8 * streaks);
    if (up < kBandFoot - 2 || up >= kBandTop + 2) return land.masonry(tone);
    if (up < kBandFoot || up >= kBandTop) return land.masonry(up < kBandFoot ? 0.05f : 0.9f);
    return (along + (land.plated ? up : 0)) % 16 < 9 ? land.trim * (0.9f + 0.15f * streaks) : land.masonry(0.1f);
}

}  // namespace

IndexedPicture TilePage::Bytes(const Palette& palette) const {
    IndexedPicture bytes{2 * cells.Width(), cells.Height()};
    for (int y = 0; y < cells.Height(); ++y) {
        for (int x = 0; x < cells.Width(); ++x) {
            const Cell& cell = cells.At(x, y);
            bytes.At(2 * x, y) = cell.textureCode != kUntextured ? cell.textureCode : palette.Nearest(cell.colour);
            bytes.At(2 * x + 1, y) = cell.altitude;
        }
    }
    return bytes;
}

std::vector<TilePage> PaintTiles(const Plan& plan, const Relief& relief, std::vector<Marking> markings) {
    const GroundPainter painter{plan, relief, std::move(markings)};
    const int margin = -relief.window.first % kTileCells, last = relief.window.cells - kTileCells;
    std::vector<TilePage> pages;
    for (int top = margin; top <= last; top += kTileCells) {
        for (int left = margin; left <= last; left += kTileCells)
            pages.push_back(MakePage(plan, relief, painter, left, top));
    }
    return pages;
}

Canvas WithSmallerLevels(const Canvas& picture, Rgba haze) {
    const int quarter = picture.Width() / 4;
    Canvas page{4 * quarter, 6 * quarter}, reduced;
    const Canvas* level = &picture;
    for (const auto& area : kPageAreas) {
        if (level->Width() > picture.Width() / area.reduction) level = &(reduced = level->Reduced(2));
        for (int y = 0; y < level->Height(); ++y) {
            for (int x = 0; x < level->Width(); ++x) {
                page.At(area.left * quarter + x, area.top * quarter + y) = Mix(level->At(x, y), haze, area.haze);
            }
        }
    }
    return page;
}

Canvas PaintWall(const Land& land, int shade) {
    constexpr int kSide = 256, kGroundTexel = 254;
    constexpr float kSunshine[kWallShades] = {0.08f, 0.42f, 1};
    const Weather& weather = land.weathers.begin()->second;
    const Rgba light = weather.skylight + weather.sunlight * kSunshine[shade];
    Canvas texture{kSide, kSide};  // each row is an upright strip of wall, from the top down
    texture.Generate([&](int x, int y) { return WallColour(land, y, (kGroundTexel - x + kSide) % kSide) * light; });
    return WithSmallerLevels(texture, land.haze);
}

}  // namespace datagen
