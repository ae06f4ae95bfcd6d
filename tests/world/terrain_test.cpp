#include <gmock/gmock.h>

#include <cmath>

#include "core/console/command.h"
#include "core/low_memory.h"
#include "imaging/colour/remapping_palette.h"
#include "platform/display/memory_screen.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"
#include "support/test_images.h"
#include "support/test_world.h"
#include "world/terrain/alt_map.h"
#include "world/terrain/textured_tile.h"

namespace {

using testing::HasSubstr;

// Two tiles side by side, the second one empty; the world's origin lies in map cell (16, 32) of the first.
Ref<PLandscape> MakeRamp() {
    Ref<PLandscape> landscape = PLandscape::Class.Create();
    landscape->map.SetDimensions(2, 1);
    landscape->originX = 16;
    landscape->originZ = 32;
    landscape->map.At(0, 0) = {MakeVoxelTile([](int column, int row) { return column + row; }), 3};
    landscape->map.At(0, 0).tile->SetAltShift(2);
    landscape->map.At(1, 0).baseAltitude = 50;
    return landscape;
}

TEST(Landscape, GivesHeightsInWholeStepsAndZeroWhereThereIsNoTile) {
    const Ref<PLandscape> landscape = MakeRamp();
    const struct {
        float x, z, height;
    } points[] = {{0, 0, (12 + 3) * 8}, {-7.9f, 7.9f, 120}, {-8, 0, (11 + 3) * 8}, {0, -32, (13 + 3) * 8},
                  {-128, 256, 3 * 8},   {-136, 0, 0},       {0, 264, 0},           {900, 0, 0},
                  {1e30f, -1e30f, 0}};
    for (const auto& [x, z, height] : points) {
        EXPECT_EQ(landscape->AltitudeAt(x, z), height) << x << " " << z;
        EXPECT_EQ(landscape->ColorAt(x, z), height > 0 ? kTestGroundColour : 0) << x << " " << z;
    }
}

TEST(Landscape, TakesAreaHeightsFromFourCornersWhenTheSmallerLevelsMayBeMissing) {
    const Ref<PLandscape> landscape = MakeRamp();
    EXPECT_EQ(landscape->AreaAltitudeAt(24, -24), (48 / 4 + 3) * 8);
    LowMemory = true;
    EXPECT_EQ(landscape->AreaAltitudeAt(24, -24), (56 / 4 + 3) * 8);

    PTile& tile = *landscape->map.At(0, 0).tile;
    tile.Bitmap()->AfterLoad();
    tile.AfterLoad();
    LowMemory = false;
    EXPECT_FALSE(tile.HasLevel(2));
    EXPECT_EQ(landscape->AreaAltitudeAt(24, -24), (56 / 4 + 3) * 8);
}

TEST(Landscape, TopViewPickAndViewPointAgree) {
    const Ref<PLandscape> landscape = MakeRamp();
    landscape->map.At(0, 0).tile->Bitmap()->Row(30)[2 * 26] = 7;  // the map cell at (80, 16)
    MemoryScreen screen{320, 240};
    std::ranges::fill(screen.Pixels(), 9);
    const ViewSpec view{.position = {40, 0, 0}};
    EXPECT_FALSE(landscape->Render(&screen, nullptr));
    ASSERT_TRUE(landscape->Render(&screen, &view));

    const auto [x, y] = landscape->ViewPoint(&screen, &view, 80, 16);
    EXPECT_EQ(std::pair(x, y), std::pair(165, 118));
    EXPECT_EQ(screen.At(x, y), 7);
    EXPECT_EQ(screen.At(138, 88), 9);
    EXPECT_EQ(screen.At(139, 88), kTestGroundColour);
    EXPECT_EQ(screen.At(267, 88), 0);
    EXPECT_EQ(landscape->Pick(&screen, &view, 267, 88).column, 1);

    const ViewBox box = landscape->PickBounds(&screen, landscape->Pick(&screen, &view, 266, 88));
    EXPECT_EQ(std::tuple(box.x0, box.z0, box.x1, box.y1, box.z1), std::tuple(-128, 256, 895, 254 * 8, -767));
}

TEST(Landscape, DumpsEverySecondCellToAPicture) {
    const TempDirectory directory;
    const ConsoleCapture console;
    const Ref<PLandscape> landscape = MakeRamp();
    landscape->palette = PRemappingPalette::Class.Create();
    landscape->map.At(0, 0).tile->Bitmap()->Row(4)[2 * 6] = 7;
    ExecuteCommandLine("lnd_dump");
    EXPECT_THAT(console.Out(), HasSubstr("lnd_dump"));

    ExecuteCommandLine("lnd_dump map");
    const Ref<PPlanarBitmap> picture = CreatePlanarBitmap();
    ASSERT_TRUE(picture->LoadImage("map", false));
    EXPECT_EQ(std::pair(picture->Width(), picture->Height()), std::pair(128, 64));
    EXPECT_EQ(picture->Row(2)[3], 7);
    EXPECT_EQ(picture->Row(2)[63], kTestGroundColour);
    EXPECT_EQ(picture->Row(2)[64], 0);
}

TEST(Tiles, RefusePagesOfAnotherShape) {
    const ConsoleCapture console;
    const Ref<PVoxelTile> tile = PVoxelTile::Class.Create();
    for (const auto& [width, height, bytes] : {std::tuple{64, 192, 2}, {128, 100, 2}, {128, 192, 1}}) {
        tile->SetBitmap(MakeBitmap(width, height, {0}, BitmapKind::kNoPalette, bytes));
        EXPECT_EQ(tile->Texels(), nullptr);
        EXPECT_EQ(tile->MaxAlt(), 255);
        EXPECT_EQ(tile->AltitudeAt(5, 5), 0);
    }
    EXPECT_EQ(std::ranges::count(console.Err(), '\n'), 3);

    const Ref<PFlatTile> flat = PFlatTile::Class.Create();
    flat->SetBitmap(MakeBitmap(128, 192, {0}));
    EXPECT_TRUE(flat->HasLevel(2));
    EXPECT_EQ(flat->LevelOffset(2, 2), 0x5060);
    EXPECT_EQ(tile->LevelOffset(7, 0), 0x80FC);
}

TEST(Tiles, ListTheirTexturesByLevelAndDepthCue) {
    const Ref<PPlanarBitmap> fallback = MakeBitmap(256, 384, {0});
    fallback->SetName("defvtext");
    const Ref<PPlanarBitmap> own = MakeBitmap(256, 384, {0});
    const Ref<PTexturedVoxelTile> tile = PTexturedVoxelTile::Class.Create();
    tile->SetBitmap(MakeTilePage());
    tile->SetSlot(7, {.bitmap = own, .hShift = 64, .hShiftAlt = 0x400, .vShift = 5, .mirror = true});
    tile->SetSlot(8, {.bitmap = MakeBitmap(256, 256, {0})});
    tile->SetSlot(9, {.bitmap = MakeBitmap(16, 16, {0})});

    const PTextureSlot& far = tile->Textures(2, 3)[7];
    EXPECT_EQ(far.texels, own->Pixels() + 0x140C0);
    EXPECT_EQ(std::tuple(far.hShift, far.vShift, far.hShiftAlt), std::tuple(0x210u, 0x205u, 0x200u));
    EXPECT_EQ(tile->Textures(1, 2)[7].texels, own->Pixels() + 0x10000);
    EXPECT_NE(tile->Textures(0, 1)[8].texels, nullptr);
    EXPECT_EQ(tile->Textures(1, 0)[8].texels, nullptr);
    EXPECT_EQ(tile->Textures(2, 3)[9].texels, fallback->Pixels() + 0x100C0);
}

class TileImport : public testing::Test {
protected:
    // An uncompressed image, grey when `pixel` is one byte long, whose left half may differ.
    void WriteImage(const std::string& name, const std::string& pixel, const std::string& left = {}, int side = 128) {
        ByteWriter header;
        header.Zeros(2).UInt8(pixel.size() == 1 ? 3 : 2).Zeros(9).UInt16(side).UInt16(side);
        std::string file{AsText(header.UInt8(8 * pixel.size()).UInt8(0).Data())};
        for (int i = 0; i < side * side; ++i) file += i % side < side / 2 && !left.empty() ? left : pixel;
        directory.Write(name, file);
    }

    template <class Tile>
    Ref<Tile> NewTile() {
        Ref<Tile> tile = Tile::Class.Create();
        tile->SetAttachedWorldName("Arena");
        return tile;
    }

    TempDirectory directory;
    ConsoleCapture console;
};

TEST_F(TileImport, BuildsAndNamesEachKindOfTile) {
    WriteImage("col12.tga", "\x20\x90\x40");
    WriteImage("alt12.tga", "\x28", "\x0A");
    WriteImage("cod12.tga", "\x33\x44\x55", std::string(3, '\0'));
    directory.Write("00_index.txt", "alt1.tga is scaled 5\r\nthe image ALT12.TGA is scaled 3 times");

    const Ref<PFlatTile> flat = NewTile<PFlatTile>();
    ASSERT_EQ(flat->Import("col12b7.tga").View(), "");
    EXPECT_EQ(flat->Name().View(), "Are_f12");
    EXPECT_TRUE(flat->HasLevel(2));

    const Ref<PVoxelTile> voxel = NewTile<PVoxelTile>();
    ASSERT_EQ(voxel->Import("col12.tga").View(), "");
    EXPECT_EQ(voxel->Name().View(), "Are_t12");
    EXPECT_EQ(voxel->Bitmap()->Name().View(), "Are_v12");
    EXPECT_EQ(std::tuple(voxel->AltShift(), voxel->MaxAlt()), std::tuple(3, 40));
    EXPECT_EQ(std::tuple(voxel->AltitudeAt(15, 31, 2), voxel->AltitudeAt(16, 31, 2)), std::tuple(10, 40));

    const Ref<PTexturedVoxelTile> textured = NewTile<PTexturedVoxelTile>();
    ASSERT_EQ(textured->Import("col12.tga").View(), "");
    EXPECT_EQ(textured->ColorAt(63, 5), 0);
    EXPECT_GE(textured->ColorAt(64, 5), kTextureSlots);
    EXPECT_EQ(textured->Texels()[textured->LevelOffset(2, 1)], 0);
}

TEST_F(TileImport, SaysWhatIsWrongAndLeavesNoBitmap) {
    for (const char* name : {"col2.tga", "col3.tga", "col4.tga"}) WriteImage(name, "abc");
    WriteImage("alt3.tga", "a", "", 64);
    WriteImage("alt4.tga", "a");
    WriteImage("col5.tga", "abc", "", 200);
    const std::pair<const char*, std::string_view> cases[] = {
        {"Col12.tga", "Input file dont begin by 'col'"},     {"col12.TGA", "Input file format not supported"},
        {"col.tga", "Input filename dont contain a number"}, {"col-3.tga", "Error during import of 'col-3'"},
        {"col2.tga", "Error during import of 'alt2'"},       {"col3.tga", "Invalid images format"},
        {"col4.tga", "Color code file not found"},           {"col5.tga", "Invalid images format"},
    };
    const Ref<PTexturedVoxelTile> tile = NewTile<PTexturedVoxelTile>();
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(tile->Import(name).View(), message);
        EXPECT_TRUE(!tile->Bitmap() && tile->Name().IsEmpty()) << name;
    }
    EXPECT_EQ(PFlatTile::Class.Create()->Import("col2.tga").View(), "Attached world name not specified");
}

Ref<PAltMap> MakeDeck(const Vec3& origin, float side, int steps = 1) {
    Ref<PAltMap> map = CreateAltMap();
    map->Create(128, 128, BitmapKind::kNoPalette, 1);
    std::fill_n(map->Pixels(), 128 * 128, steps);
    map->origin = origin;
    map->dimension = {side, 255, side};
    map->precision = {128 / side, 2, 128 / side};
    return map;
}

TEST(AltitudeMaps, HaveAHeightInsideTheirRectangleExceptAtHoles) {
    const Ref<PAltMap> map = MakeDeck({1000, 50, 2000}, 512, 10);
    map->Row(25)[26] = 0;
    EXPECT_EQ(map->HeightAt({1100, 0, 2100}), 70);
    EXPECT_EQ(map->HeightAt({1000, 0, 2511.9f}), 70);
    for (const Vec3& outside :
         {Vec3{1104, 0, 2100}, {999.9f, 0, 2100}, {1512, 0, 2100}, {1100, 0, 2512}, {NAN, 0, 2100}}) {
        EXPECT_EQ(map->HeightAt(outside), std::nullopt) << outside.x << " " << outside.z;
    }
}

TEST(AltitudeMaps, AreMadeFromTheTopOrTheBottomOfAMesh) {
    // A floor of 40 x 10 at height 0, under the first half of a roof of 80 x 10 at height 255.
    std::vector<PPolyset> levels(1);
    PolysetGeometry& geometry = levels[0].Edit();
    for (const auto& [length, y] : {std::pair{41.0f, 0.0f}, {81.0f, 255.0f}}) {
        const int first = static_cast<int>(geometry.vertices.size());
        for (const Vec3& corner : {Vec3{0, y, 0}, {0, y, 11}, {length, y, 11}, {length, y, 0}}) {
            geometry.vertices.push_back({corner});
        }
        geometry.faces.push_back({{first, first + 1, first + 2}});
        geometry.faces.push_back({{first, first + 2, first + 3}});
    }
    const Ref<PMesh> mesh = PMesh::Class.Create();
    mesh->SetLevels(std::move(levels));
    mesh->world.t = {100, 30, 200};

    const Vec3 density = Vec3::All(0.5f);
    const Ref<PAltMap> top = MakeAltitudeMap(*mesh, density, 100, MeshSurface::kTop);
    EXPECT_EQ(std::pair(top->Width(), top->Height()), std::pair(40, 5));
    EXPECT_EQ(top->HeightAt({120, 0, 204}), 285);
    EXPECT_EQ(top->HeightAt({160, 0, 204}), std::nullopt);

    const Ref<PAltMap> bottom = MakeAltitudeMap(*mesh, density, 300, MeshSurface::kBottom);
    EXPECT_EQ(bottom->HeightAt({120, 0, 204}), 31);
    EXPECT_EQ(bottom->HeightAt({160, 0, 204}), 285);
}

TEST(Ground, FollowsTheTilesAndIsClampedToTheGrid) {
    const TestWorld world{[](float x, float z) { return 1000 + x / 4 - z / 2; }, 1};
    for (const Vec3& point : {Vec3{0, 0, 0}, {-1024, 0, 1024}, {992, 0, -992}, {-512, 0, -48}}) {
        EXPECT_EQ(world->AltitudeAt(point), 1000 + point.x / 4 - point.z / 2);
        EXPECT_EQ(world.landscape->AltitudeAt(point.x, point.z), world->AltitudeAt(point));
    }
    EXPECT_EQ(&world->CellAt(1e30f, 1e30f), &world->Grid().At(12, 0));
    EXPECT_EQ(world->AltitudeAt({NAN, 0, -1e30f}), 0);
    EXPECT_EQ(CreateWorld()->AltitudeAt({1, 2, 3}), 0);
}

TEST(Ground, IsTheNearestRaisedSurfaceWithinReach) {
    const PAltMapGround low{MakeDeck({0, 698, 0}, 1024)};
    const PAltMapGround high{MakeDeck({0, 898, 0}, 1024)};
    const TestWorld world;
    world->AddGroundProvider(low, low.Origin());
    world->AddGroundProvider(high, high.Origin());
    const std::pair<float, float> cases[] = {{200, 0}, {201, 700}, {800, 700}, {801, 900}, {1e6f, 900}};
    for (const auto& [y, ground] : cases) EXPECT_EQ(world->AltitudeAt({500, y, 500}), ground) << y;
}

TEST(Ground, SurfacesGoToTheCellsTheyTouch) {
    const struct {
        Vec3 origin;
        float side;
        int cells;
    } cases[] = {{{0, 0, 1}, 1024, 1}, {{1, 0, 1}, 1024, 2}, {{-12000, 0, 1}, 5000, 2 * 5}, {{9e9f, 0, 0}, 1024, 0}};
    for (const auto& [origin, side, cells] : cases) {
        const PAltMapGround surface{MakeDeck(origin, side)};
        const TestWorld world;
        world->AddGroundProvider(surface, origin);
        const auto isCovered = [](const auto& cell) { return cell->Grounds().size() == 2; };
        EXPECT_EQ(std::ranges::count_if(world->Grid().Cells(), isCovered), cells) << origin.x;
    }
}

}  // namespace
