#include <gmock/gmock.h>

#include "core/console/command.h"
#include "imaging/colour/color_tables.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"
#include "support/test_world.h"
#include "world/paths/path_map.h"
#include "world/paths/path_search.h"
#include "world/paths/web.h"
#include "world/terrain/alt_map.h"
#include "world/terrain/info_map.h"
#include "world/terrain/textured_tile.h"

namespace {

using testing::HasSubstr;

template <class T>
Ref<T> Saved(Ref<T> resource, const char* name) {
    resource->SetName(name);
    EXPECT_TRUE(resource->Save()) << name;
    return resource;
}

Ref<PMark> MakeMark(const char* name, int type) {
    Ref<PMark> mark = PMark::Class.Create();
    mark->SetName(name);
    mark->type = type;
    return mark;
}

std::string Words(std::initializer_list<std::uint32_t> words) {
    ByteWriter writer;
    for (const std::uint32_t word : words) writer.UInt32(word);
    return std::string{AsText(writer.Data())};
}

// Writes the world LEVEL3 with one of everything, and keeps none of it in memory.
class WorldFiles : public testing::Test {
protected:
    WorldFiles() {
        SetColorTableFlags(0);  // building them is most of a load
        const Ref<PWorld> world = CreateWorld();
        world->landscape = SaveLandscape();
        const Ref<PMesh> tree = SaveMesh();
        world->decorations = {{.mesh = tree, .position = {100, 50, -100}, .scaling = 2, .flags = DecorationEntry::kLit},
                              {.mesh = tree, .position = {1100, 0, -100}, .angles = {0, kQuarterTurn, 0}},
                              {}};
        world->marks = {{.position = {1, 2, 3}, .angles = {4, 5, 6}, .mark = Saved(MakeMark("start", 2), "start")}};
        Saved(world, "LEVEL3");

        const Ref<PWeb> web = PWeb::Class.Create();
        web->SetGraph({{0, 0, 0}, {3, 4, 0}}, {{0, 1, WebLinkType::kTwoWay}});
        Saved(web, "LEVEL3");

        const Ref<PAltMap> deck = CreateAltMap();
        deck->Create(1, 1, BitmapKind::kNoPalette, 1);
        deck->Pixels()[0] = 10;
        deck->origin = {0, 300, -100};
        deck->dimension = {100, 10, 100};
        deck->precision = {0.01f, 1, 0.01f};
        Saved(deck, "LEV_1");
    }

    static Ref<PLandscape> SaveLandscape() {
        const Ref<PVoxelTile> slope = MakeVoxelTile([](int column, int) { return column; });
        Saved(Ref<PPlanarBitmap>::Share(slope->Bitmap()), "page");
        slope->SetName("slope");
        slope->SetAltShift(1);

        const Ref<PPlanarBitmap> texture = CreatePlanarBitmap();
        texture->Create(256, 384, BitmapKind::kNoPalette, 1);
        Saved(texture, "defvtext");
        const Ref<PTexturedVoxelTile> wall = PTexturedVoxelTile::Class.Create();
        wall->SetName("wall");
        wall->SetBitmap(Ref<PPlanarBitmap>::Share(slope->Bitmap()));
        wall->SetSlot(6, {.bitmap = texture, .hShift = 1, .hShiftAlt = 2, .vShift = 3, .bestTexturing = true});

        Ref<PLandscape> landscape = PLandscape::Class.Create();
        landscape->palette = Saved(PRemappingPalette::Class.Create(), "marsh");
        landscape->map.SetDimensions(3, 1);
        landscape->map.At(0, 0) = {slope, 10};
        landscape->map.At(1, 0) = {slope, 20};
        landscape->map.At(2, 0) = {wall, 0};
        return Saved(landscape, "ground");
    }

    static Ref<PMesh> SaveMesh() {
        std::vector<PPolyset> levels(1);
        levels[0].Edit().vertices = {{{0, 0, 0}}, {{0, 9, 0}}, {{9, 0, 0}}};
        levels[0].Edit().faces = {{{0, 1, 2}}};
        levels[0].shaders.resize(1);
        levels[0].Finish();
        Ref<PMesh> mesh = PMesh::Class.Create();
        mesh->SetLevels(std::move(levels));
        return Saved(mesh, "tree");
    }

    TempDirectory directory;
    PSceneRoot scene;
    ConsoleCapture console;
};

TEST_F(WorldFiles, LoadIntoAWorldWithItsGroundDecorationsAndGraph) {
    const Ref<PWorld> world = FindWorld("LEVEL3");
    ASSERT_TRUE(world);
    EXPECT_EQ(console.Err(), "PAltMap resource 'LEV_0' not found\nPAltMap resource 'LEV_2' not found\n");
    EXPECT_EQ(FindWorld("LEVEL3"), world);
    EXPECT_EQ(CurrentWorld(), world.Get());
    EXPECT_EQ(PRemappingPalette::Class.Current(), world->landscape->palette.Get());

    EXPECT_EQ(world->AltitudeAt({1024 + 72, 0, -8}), 160 + 36);
    EXPECT_EQ(world->landscape->AltitudeAt(1024 + 72, -8), 160 + 32);
    EXPECT_EQ(world->AltitudeAt({50, 0, -50}), 310);
    EXPECT_EQ(world->landscape->map.At(0, 0).tile, world->landscape->map.At(1, 0).tile);
    const auto& wall = static_cast<PTexturedVoxelTile&>(*world->landscape->map.At(2, 0).tile);
    const PTextureSlot& slot = wall.Textures(0, 0)[6];
    EXPECT_EQ(std::tuple(slot.hShift, slot.hShiftAlt, slot.vShift), std::tuple(0x101u, 0x102u, 0x103u));
    EXPECT_FALSE(wall.Slot(0).bestTexturing);

    const PMesh& lit = *world->decorations[0].mesh;
    const PMesh& turned = *world->decorations[1].mesh;
    EXPECT_EQ(lit.local, (Matrix{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {100, 50, -100}}));
    EXPECT_NEAR(turned.local.r2.x, 1, 1e-4);
    EXPECT_EQ(std::tuple(lit.Flags() & 0x1006, turned.Flags() & 0x1006), std::tuple(0x1006u, 0x1000u));
    EXPECT_EQ(world->Grid().At(1, 0).Members().First(), world->decorations[1].object.Get());

    EXPECT_EQ(world->marks[0].angles, AngleTriple(4, 5, 6));
    EXPECT_EQ(world->Web()->NodeCount(), 2);
    EXPECT_EQ(world->MarkGroups().size(), 1u);
}

TEST_F(WorldFiles, AreBuiltAgainWithoutKeepingAnything) {
    const Ref<PWorld> world = FindWorld("LEVEL3");
    const WeakObject first{world->decorations[0].object.Get()};
    world->SetLandscape("ground");
    EXPECT_FALSE(first);
    EXPECT_EQ(world->decorations[0].mesh->local.r0.x, 2);
    EXPECT_EQ(world->Grid().At(0, 0).Grounds().size(), 2u);
    EXPECT_EQ(world->MarkGroups()[0].positions.Count(), 1);
    EXPECT_EQ(world->Web()->RefCount(), 0);

    world->SetLandscape("missing");
    EXPECT_TRUE(world->Grid().IsEmpty());
    world->Update();
}

TEST_F(WorldFiles, GiveTheOffsetsOfThe32BitLayout) {
    const auto hash = [](std::string_view name) { return String::Hash(name); };
    EXPECT_THAT(directory.Read("LEVEL3.wrd"),
                HasSubstr(Words({7, hash("Mesh"), 0, hash("Translate"), 4, hash("Rotate"), 16, hash("Align_dummy"), 22,
                                 hash("Dummy2"), 24, hash("Scaling"), 28, hash("Flags"), 32, 36, 3})));
    EXPECT_THAT(directory.Read("LEVEL3.wrd"),
                HasSubstr(Words({6, hash("MTranslate"), 0, hash("MRotate"), 12, hash("Align_dummy2"), 18, hash("Group"),
                                 20, hash("Mark"), 24, hash("Mesh"), 28, 32, 1})));
    EXPECT_THAT(directory.Read("ground.lnd"), HasSubstr(Words({hash("texture data"), 32, 36, 3, 1})));
    EXPECT_THAT(directory.Read("LEVEL3.web"),
                testing::EndsWith(Words({2, 0, 0, 0, 0x40400000, 0x40800000, 0, 1, 0, 1, 0})));
}

TEST_F(WorldFiles, MayBeCutOrCorruptedAnywhere) {
    const auto exercise = [] {
        const Ref<PWorld> world = FindWorld("LEVEL3");
        if (!world || !world->landscape) return;
        for (const float x : {50.0f, 1500.0f, 2500.0f}) {
            world->AltitudeAt({x, 0, -50});
            world->landscape->AreaAltitudeAt(x, -50);
        }
        world->Update();
    };
    for (const char* name : {"LEVEL3.wrd", "ground.lnd", "LEVEL3.web", "LEV_1.alt"}) {
        const std::string whole = directory.Read(name);
        const std::size_t stride = whole.size() / 60 + 1;
        for (std::size_t at = 0; at < whole.size(); at += stride) {
            directory.Write(name, whole.substr(0, at));
            console.Clear();
            exercise();
            EXPECT_NE(console.Err(), "PAltMap resource 'LEV_0' not found\nPAltMap resource 'LEV_2' not found\n")
                << name << at;

            directory.Write(name, std::string{whole}.replace(at, 2, "\xFF\x7F"));
            exercise();
        }
        directory.Write(name, whole);
    }
}

TEST_F(WorldFiles, ATileWithAWildScaleHasNoPage) {
    std::string file = directory.Read("ground.lnd");
    const std::size_t scale = file.find("page" + Words({1, 127}));
    ASSERT_NE(scale, std::string::npos);
    directory.Write("ground.lnd", file.replace(scale + 4, 4, Words({21})));
    const Ref<PLandscape> landscape = FindLandscape("ground");
    EXPECT_THAT(console.Err(), HasSubstr("'slope'"));
    EXPECT_EQ(landscape->AltitudeAt(100, -100), 0);
}

TEST_F(WorldFiles, PathMapsAreLoadedUntilOneIsMissing) {
    const Ref<PTilePathMap> map = PTilePathMap::Class.Create();
    map->cells.SetDimensions(2, 1);
    map->cells.At(1, 0) = 0b10'01'11'10;
    Saved(map, "slope")->SetName({});

    ExecuteCommandLine("path_map");
    const Ref<PWorld> world = FindWorld("LEVEL3");
    EXPECT_EQ(console.Out(), "path map enabled !\nCancelling path map loading !\n");
    EXPECT_FALSE(PathMapsEnabled);
    const PGroundProvider& ground = *world->Grid().At(0, 0).Grounds()[0];
    const int costs[] = {200, 600000, 4, 300, 4, 6, 4, 6, 0};
    for (int direction = 0; direction < std::ssize(costs); ++direction) {
        EXPECT_EQ(ground.StepCost(1, 0, direction), costs[direction]) << direction;
    }
    EXPECT_EQ(ground.StepCost(2, 0, 0), 0);
    EXPECT_EQ(world->Grid().At(2, 0).Grounds()[0]->StepCost(0, 0, 0), 0);
}

TEST_F(WorldFiles, AGraphTakesUnknownLinksForJumpsAndRefusesLooseEnds) {
    std::string file = directory.Read("LEVEL3.web");
    directory.Write("LEVEL3.web", file.replace(file.size() - 4, 4, Words({7})));
    EXPECT_EQ(FindWeb("LEVEL3")->Links()[0].type, WebLinkType::kJump);
    directory.Write("LEVEL3.web", file.replace(file.size() - 8, 4, Words({2})));
    EXPECT_EQ(FindWeb("LEVEL3")->NodeCount(), 0);
    EXPECT_THAT(console.Err(), HasSubstr("'LEVEL3'"));
}

TEST(InfoMaps, KeepTheirTwoGrids) {
    const TempDirectory directory;
    Ref<PInfoMap> map = PInfoMap::Class.Create();
    map->grids[1].SetDimensions(2, 1);
    map->grids[1].At(0, 0) = 'a';
    map->grids[1].At(1, 0) = 'b';
    map->minSlopeSize = 9;
    Saved(std::move(map), "info");
    EXPECT_THAT(directory.Read("info.imp"), testing::EndsWith(Words({9, 0, 0, 0, 0, 2, 1}) + "ab"));
    EXPECT_EQ(PInfoMap::Class.FindOrLoad("info")->grids[1].At(1, 0), 'b');
}

TEST(WaypointGraphs, ListNeighboursInTheOrderOfTheLinks) {
    const Ref<PWeb> web = PWeb::Class.Create();
    web->SetGraph({{0, 0, 0}, {3, 4, 0}, {0, 0, 2}},
                  {{1, 0, WebLinkType::kTwoWay}, {0, 2, WebLinkType::kJump}, {0, 0}, {2, 0, WebLinkType::kOneWay}});
    using Steps = std::vector<std::pair<int, float>>;
    const Steps expected[] = {{{1, 5}, {2, 0.01f}, {0, 0}}, {{0, 5}}, {{0, 2}}, {}};
    for (int node = 0; node < std::ssize(expected); ++node) {
        Steps steps;
        float cost = 0;
        for (int iterator = 0, next; (next = web->NextNeighbour(node, iterator, cost)) != -1;)
            steps.emplace_back(next, cost);
        EXPECT_EQ(steps, expected[node]) << node;
    }
    EXPECT_FLOAT_EQ(PWeb::Heuristic({0, 9, 0}, {3, -5, 4}), 5.23f);
}

TEST(MarkGroups, AreRunsOfLikeMarks) {
    const Ref<PMark> post = MakeMark("post", PMark::kGroupedType);
    const Ref<PMark> other = MakeMark("other", 1);
    const MarkPlacement marks[] = {
        {.position = {99, 0, 0}, .mark = post, .mesh = PMesh::Class.Create()},
        {.position = {1, 0, 0}, .mark = post},
        {.position = {2, 0, 0}, .mark = post},
        {.position = {6, 0, 0}, .mark = post},
        {.position = {10, 0, 0}, .group = 5, .mark = post},
        {.position = {20, 0, 0}, .mark = post},
        {},
        {.position = {30, 0, 0}, .mark = post},
        {.mark = other},
        {.position = {40, 0, 0}, .mark = post},
    };
    std::vector<float> centres;
    for (const MarkGroup& group : BuildMarkGroups(marks)) centres.push_back(group.centre.x);
    EXPECT_THAT(centres, testing::ElementsAre(3, 15, 30, 40));
}

TEST(PathCells, CoverTheWorldAtTheChosenSize) {
    PathCellShift = 5;
    const TestWorld world;
    const std::pair<Vec3, PPathCell> cases[] = {
        {{0, 0, 0}, {4, 8}}, {{255, 0, 1}, {4, 7}}, {{256, 0, -256}, {5, 9}}, {{-1031, 0, 2056}, {0, -1}}};
    for (const auto& [position, expected] : cases) {
        PPathCell cell;
        cell.SetFromWorld(position, 1024, 2048);
        EXPECT_EQ(cell, expected) << position.x;
    }
    EXPECT_EQ(PathHeuristic(0, 0, 3, -1), 17);

    const ConsoleCapture console;
    ExecuteCommandLine("ascend_treshold 7");
    ExecuteCommandLine("descend_treshold");
    EXPECT_EQ(std::pair(AscendThreshold, DescendThreshold), std::pair(7, 13));
    EXPECT_EQ(console.Err(), "You must give a treshold.\n");
}

}  // namespace
