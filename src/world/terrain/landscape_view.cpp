// A landscape as a picture: drawing it on a screen by itself, what lies under a pixel, and the exported map.
#include <algorithm>

#include "core/console/command.h"
#include "core/maths/convert.h"
#include "platform/display/screen.h"
#include "world/terrain/landscape.h"

namespace {

constexpr int kCellsPerDumpedPixel = 2;
constexpr float kHighestViewer = 16384;

struct MapCell {
    std::int64_t column;
    std::int64_t row;
};

// The top view has a pixel for each map cell, and the viewer in its middle.
MapCell TopLeftCell(const PLandscape& landscape, const PScreen& target, const Vec3& viewer) {
    return {std::int64_t{landscape.originX} + ToInt(viewer.x) / kMapCellSize - target.Width() / 2,
            std::int64_t{landscape.originZ} - ToInt(viewer.z) / kMapCellSize - target.Height() / 2};
}

// A logical shift, so that what lies before the grid is far beyond it rather than "none".
int TileIndex(std::int64_t mapIndex) { return static_cast<int>(static_cast<std::uint32_t>(mapIndex) >> kTileShift); }

void DumpLandscape(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << "Usage: lnd_dump file_name\n";
        return;
    }
    if (!CurrentLandscape()) return;
    const Ref<PPlanarBitmap> picture = CreatePlanarBitmap();
    CurrentLandscape()->Dump(*picture);
    picture->Export(arguments[0]);
}

const PCommand kDump{"lnd_dump", "(file_name) dump in tga file", DumpLandscape};

}  // namespace

bool PLandscape::Render(PScreen* target, const ViewSpec* view) {
    if (!target || !view) return false;
    if (view->subView) {
        if (sky) sky->Render(target, view);
        return true;
    }
    if (topView) {
        DrawTopView(*target, view->position);
    } else if (LandscapeRendering) {
        LandscapeRendering->Draw3D(*this, *target, *view);
    }
    target->SetPalette(palette.Get());
    return true;
}

// What lies beyond the grid is left as it is.
void PLandscape::DrawTopView(PScreen& target, const Vec3& centre) const {
    std::uint8_t* pixels = target.Lock();
    if (!pixels) return;
    const MapCell corner = TopLeftCell(*this, target, centre);
    for (int y = 0; y < target.Height(); ++y) {
        std::uint8_t* line = pixels + y * target.Pitch();
        for (int x = 0; x < target.Width(); ++x) {
            const MapCell cell{corner.column + x, corner.row + y};
            if (map.Contains(TileIndex(cell.column), TileIndex(cell.row))) line[x] = ColourOf(cell.column, cell.row);
        }
    }
    target.Unlock();
}

ScreenPoint PLandscape::ViewPoint(PScreen* target, const ViewSpec* view, float x, float z) {
    if (!target || !view || !topView) return {};
    return {target->Width() / 2 - ToInt(view->position.x - x) / kMapCellSize,
            target->Height() / 2 + ToInt(view->position.z - z) / kMapCellSize};
}

ViewItem PLandscape::Pick(PScreen* target, const ViewSpec* view, int x, int y) {
    if (target && view && topView) {
        const MapCell corner = TopLeftCell(*this, *target, view->position);
        return {.kind = kTileItem, .column = TileIndex(corner.column + x), .row = TileIndex(corner.row + y)};
    }
    if (!target || !view || !LandscapeRendering) return {.kind = kTileItem};
    const auto [column, row] = LandscapeRendering->Pick3D(*this, *target, *view, {x, y});
    return {.kind = kTileItem, .column = column, .row = row};
}

ViewBox PLandscape::PickBounds(PScreen* /*target*/, const ViewItem& item) {
    if (item.kind != kTileItem || !topView) return {};
    const double x = (double{kTileCells} * item.column - originX) * kMapCellSize;
    const double z = (originZ - double{kTileCells} * item.row) * kMapCellSize;
    const PLandscapeCell* cell = FindCell(item.column, item.row);
    const int top = cell && cell->tile ? cell->tile->MaxAlt() * kMapCellSize : 0;
    return {ToInt(x), 0, ToInt(z), ToInt(x + (kTileSize - 1)), top, ToInt(z - (kTileSize - 1))};
}

ViewOptions PLandscape::ViewInfo() {
    const Vec3 lowest = Vec3{static_cast<float>(originX), 0, static_cast<float>(originZ)} * -kMapCellSize;
    const Vec3 extent{static_cast<float>(Width()) * kTileSize, topView ? 0 : kHighestViewer,
                      static_cast<float>(Height()) * kTileSize};
    return {.renders = true,
            .picks = true,
            .hasPoints = topView,
            .hasItemBounds = topView,
            .hasDepth = !topView,
            .turns = !topView,
            .lowest = lowest,
            .highest = lowest + extent};
}

void PLandscape::Dump(PPlanarBitmap& picture) const {
    constexpr int kPixelsPerTile = kTileCells / kCellsPerDumpedPixel;
    if (!picture.Create(kPixelsPerTile * Width(), kPixelsPerTile * Height(), BitmapKind::kPalettised)) return;
    if (CurrentRemap() && picture.Palette()) picture.Palette()->CopyColours(*CurrentRemap());
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            picture.Row(y)[x] = ColourOf(kCellsPerDumpedPixel * x, kCellsPerDumpedPixel * y);
        }
    }
}
