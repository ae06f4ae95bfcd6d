#include "datagen/arenas/views.h"

#include "datagen/frame/preview.h"
#include "datagen/kit/saving/resources.h"
#include "landscape/detail_levels.h"
#include "landscape/renderer.h"
#include "platform/display/memory_screen.h"
#include "scene/camera.h"
#include "world/terrain/landscape.h"

namespace datagen {
namespace {

constexpr int kScreenWidth = 320, kScreenHeight = 240;

struct Viewpoint {
    Vec3 position;
    float heading;
    int horizonRow;
};

Canvas Render(const PLandscape& landscape, const Palette& palette, const Viewpoint& viewpoint) {
    MemoryScreen screen{kScreenWidth, kScreenHeight};
    PCamera camera{10, 6400, 0};
    camera.SetAngles({0, DegreesToBinAngle(viewpoint.heading), 0});
    camera.Position() = viewpoint.position;
    camera.verticalShift = 2.0f * viewpoint.horizonRow / kScreenHeight - 1;
    PLandscapeRenderer renderer{camera, &landscape, screen};
    ApplyDetailLevel(renderer, kDetailLevelCount - 1, false);
    for (int frame = 0; frame < 2; ++frame) renderer.DrawFrame();  // the first finds out how much sky there is

    Canvas picture{kScreenWidth, kScreenHeight};
    picture.Generate([&](int x, int y) { return palette.Colour(screen.At(x, y)); });
    return picture;
}

Viewpoint Behind(const Placement& start, float back, float up, int horizonRow) {
    const Point offset = Ahead(start.heading, -back);
    return {start.position + Vec3{offset.x, up, offset.y}, start.heading, horizonRow};
}

}  // namespace

Canvas PhotographArena(const Arena& arena, const Palette& palette) {
    const Ref<PLandscape> landscape = FindLandscape(String{arena.plan.name});
    if (!landscape) Abandon(arena.plan.name + " does not load");
    landscape->skyColour = palette.Nearest(arena.plan.land->haze);

    for (int i = 0; PreviewsWanted() && arena.marks[i].name == "start"; ++i) {
        Preview(Numbered(arena.plan.name + "_start", i, 1),
                Render(*landscape, palette, Behind(arena.marks[i], 650, 220, 90)));
    }
    const Canvas view = Render(*landscape, palette, Behind(arena.marks.front(), -400, 750, 70)).Blurred(1);
    Canvas picture{128, 96};
    const float reduction = view.Size().x / picture.Size().x;
    picture.Generate([&](int x, int y) { return view.Sample(Point{x + 0.5f, y + 0.5f} * reduction); });
    return picture;
}

Canvas DrawMap(const Arena& arena) {
    constexpr int kReduction = 2, kTilePixels = kTileCells / kReduction;
    Canvas map{kArenaTiles * kTilePixels, kArenaTiles * kTilePixels};
    map.Generate([&](int x, int y) {
        const TilePage& page = arena.tiles[y / kTilePixels * kArenaTiles + x / kTilePixels];
        return Palette::Unpack(page.cells.At(x % kTilePixels * kReduction, y % kTilePixels * kReduction).colour);
    });
    const auto place = [&](int waypoint) {
        const Point at = arena.routes.waypoints[waypoint];
        return map.Centre() + Point{at.x, -at.y} * (1.0f / (kMapCellSize * kReduction));
    };
    for (const auto& [from, to, oneWay] : arena.routes.links) {
        map.Fill(Line(place(from), place(to), 1), oneWay ? Hex(0xff00ff) : Hex(0xff2020, 0.4f));
    }
    for (int i = 0; i < std::ssize(arena.waypoints); ++i) map.Fill(Circle(place(i), 2), Hex(0xff2020));
    return map;
}

}  // namespace datagen
