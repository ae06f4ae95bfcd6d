#include "datagen/arenas/arena_files.h"

#include <map>
#include <set>

#include "datagen/kit/saving/pictures.h"
#include "datagen/kit/saving/resources.h"
#include "imaging/colour/remapping_palette.h"
#include "world/paths/path_map.h"
#include "world/paths/web.h"
#include "world/terrain/alt_map.h"
#include "world/terrain/textured_tile.h"
#include "world/world.h"

namespace datagen {
namespace {

// Wide enough that no ray from inside the rim leaves the grid, and no ship comes near its deadly margin.
constexpr int kGridTiles = 32;

std::string WallName(const Land& land, int shade) { return Numbered(land.name + "_wall", shade, 1); }

// Every world asks for the altitude maps of the same names, so a real one would show in all twenty.
void SaveBlankAltitudeMap(int number) {
    const Ref<PAltMap> map = CreateAltMap();
    map->Create(1, 1, BitmapKind::kNoPalette, 1);
    map->dimension = map->precision = Vec3::All(1);
    SaveAs(Numbered("LEV_", number, 1), *map);
}

// The game loads one for each tile, but plans with the waypoints alone.
void SaveOpenPathMap(std::string_view tileName) {
    constexpr int kPathCells = 4;
    const Ref<PTilePathMap> map = PTilePathMap::Class.Create();
    map->cells.SetDimensions(kPathCells, kPathCells);
    SaveAs(tileName, *map);
}

Ref<PTile> WallTile(const std::vector<Ref<PPlanarBitmap>>& walls) {
    Ref<PTexturedVoxelTile> tile = PTexturedVoxelTile::Class.Create();
    for (int code = 0; code < 2 * kWallShades; ++code) tile->SetSlot(code, {walls[code / 2]});
    return tile;
}

std::vector<PLandscapeCell> SaveTiles(const std::string& stem, const std::vector<TilePage>& pages,
                                      const Palette& palette, const std::vector<Ref<PPlanarBitmap>>& walls) {
    std::vector<PLandscapeCell> cells;
    for (const TilePage& page : pages) {
        const std::string name = Numbered(stem, static_cast<int>(cells.size()));
        const Ref<PPlanarBitmap> bitmap = RawBitmap(page.Bytes(palette), 2);
        SaveAs(name, *bitmap);
        SaveOpenPathMap(name);

        Ref<PTile> tile = page.textured ? WallTile(walls) : Ref<PTile>{PVoxelTile::Class.Create()};
        tile->SetName(String{name});
        tile->SetAltShift(page.altitudeShift);
        tile->SetBitmap(bitmap);
        cells.push_back({tile, static_cast<std::uint32_t>(page.baseAltitude)});
    }
    return cells;
}

Ref<PLandscape> SaveLandscape(const Arena& arena, const Palette& palette) {
    const Plan& plan = arena.plan;
    std::vector<Ref<PPlanarBitmap>> walls;
    walls.reserve(kWallShades);
    for (int shade = 0; shade < kWallShades; ++shade)
        walls.push_back(FindPlanarBitmap(String{WallName(*plan.land, shade)}));
    const std::vector<PLandscapeCell> own = SaveTiles(plan.name + "_t", arena.tiles, palette, walls);
    const std::vector<PLandscapeCell> outland = SaveTiles(plan.name + "_o", arena.outland, palette, walls);

    Ref<PLandscape> landscape = PLandscape::Class.Create();
    landscape->map.SetDimensions(kGridTiles, kGridTiles);
    constexpr int kFirst = (kGridTiles - kArenaTiles) / 2;
    for (int row = 0; row < kGridTiles; ++row) {
        for (int column = 0; column < kGridTiles; ++column) {
            const bool inside = std::min(column, row) >= kFirst && std::max(column, row) < kFirst + kArenaTiles;
            landscape->map.At(column, row) =
                inside ? own[(row - kFirst) * kArenaTiles + column - kFirst]
                       : outland[row % kOutlandTiles * kOutlandTiles + column % kOutlandTiles];
        }
    }
    landscape->originX = landscape->originZ = kGridTiles * kTileCells / 2;
    landscape->topView = false;
    landscape->palette = Named<PRemappingPalette>(plan.land->name);
    landscape->sky = RawBitmap(palette.Quantise(arena.sky, Dither::kDiffused));
    SaveAs(plan.name + "_sky", *landscape->sky);
    SaveAs(plan.name, *landscape);
    return landscape;
}

void SaveWeb(const Arena& arena) {
    std::vector<WebLink> links;
    for (const auto& [from, to, oneWay] : arena.routes.links) {
        links.push_back({from, to, oneWay ? WebLinkType::kOneWay : WebLinkType::kTwoWay});
    }
    const Ref<PWeb> web = PWeb::Class.Create();
    web->SetGraph(arena.waypoints, links);
    SaveAs(arena.plan.name, *web);
}

// One resource to a name, however often it is placed.
template <class T>
Ref<T> Shared(std::map<std::string, Ref<T>>& made, const std::string& name) {
    if (!made.contains(name)) made[name] = Named<T>(name);
    return made[name];
}

AngleTriple Facing(const Placement& placement) { return {0, DegreesToBinAngle(placement.heading), 0}; }

}  // namespace

void SaveSharedFiles(std::span<const Arena> arenas, const Palette& anyPalette) {
    std::set<std::string> markNames;
    int mostDecorations = 0;
    for (const Arena& arena : arenas) {
        for (const Placement& mark : arena.marks) markNames.insert(mark.name);
        mostDecorations = std::max(mostDecorations, static_cast<int>(arena.scenery.size()));
    }
    for (const std::string& name : markNames) SaveAs(name, *PMark::Class.Create());
    for (int i = 0; i < mostDecorations; ++i) SaveBlankAltitudeMap(i);
    SaveRawBitmap("defvtext", {kTextureSize, kTexturePageRows, anyPalette.Nearest(kWhite)});
}

void SaveLand(const Land& land, const Palette& palette) {
    SaveRemappingPalette(land.name, palette);
    for (int shade = 0; shade < kWallShades; ++shade) {
        SaveRawBitmap(WallName(land, shade), palette.Quantise(PaintWall(land, shade), Dither::kNone));
    }
}

void SaveArena(const Arena& arena, const Palette& palette) {
    const Ref<PWorld> world = CreateWorld();
    world->landscape = SaveLandscape(arena, palette);
    std::map<std::string, Ref<PMark>> marks;
    for (const Placement& mark : arena.marks)
        world->marks.Add({mark.position, Facing(mark), 0, Shared(marks, mark.name)});
    std::map<std::string, Ref<PMesh>> meshes;
    for (const Placement& piece : arena.scenery) {
        DecorationEntry& entry = world->decorations.Add({});
        entry.mesh = Shared(meshes, piece.name);
        entry.position = piece.position;
        entry.angles = Facing(piece);
    }
    SaveAs(arena.plan.name, *world);
    SaveWeb(arena);
}

}  // namespace datagen
