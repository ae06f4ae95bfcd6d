#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/files/search_path.h"
#include "datagen/arenas/arena_files.h"
#include "datagen/arenas/routes/inspection.h"
#include "datagen/kit/saving/meshes.h"
#include "host/system/system.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"
#include "world/paths/web.h"
#include "world/world.h"

namespace datagen {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kField = R"(
    ground meadow; floor box 0 0 40 30
    start -30 0 x2; fuel -15 -20; ammo 0 -20; shield 15 -20
)";

// With a wall from the north rim to the middle, and a door in that.
const std::string kGatedField = kField + "wall 5 line 2.4 5.1 35 5.1 3; door 7 5.1 15.4 facing 90; key 7 -10 20\n";

struct Survey {
    explicit Survey(const std::string& text) : plan(ReadPlan("LEVEL0", Lands()[0], text)) {}
    std::vector<std::string> Faults() const { return FindFaults(plan, relief, passage, routes); }

    Plan plan;
    Relief relief = ShapeArena(plan);
    Passage passage{plan, relief};
    Routes routes = LayRoutes(plan, passage);
};

TEST(ArenaInspection, NamesWhatMakesAnArenaUnplayable) {
    const Survey survey{kField + R"(
        lake ring -24 18 8 3; bonus_us -24 18
        rock 8 circle 20 1 5
        floor circle 0 40 9
        entry 2 0 0; ammo 25 20; bonus_sh 27 20
        door 1 10 15.4 facing 0; key 1 10 26
    )"};
    const std::vector<std::string> faults = survey.Faults();
    for (const char* expected : {
             "LEVEL0: the bonus_us at -24 18 cannot be reached",
             "no route leads to -24 18",
             "the start at 30 0 faces no open ground",
             "leaves no room for the rim",
             "the entry at 0 0 has no exit",
             "the entry at 0 0 skips a number",
             "too many of 'ammo'",
             "the bonus_sh at 27 20 crowds the ammo",
             "the door at 10 15 is too near the border of a tile",
             "the door at 10 15 must face away from its key",
             "the door at 10 15 is too far from its key",
         }) {
        EXPECT_THAT(faults, Contains(HasSubstr(expected)));
    }
}

TEST(ArenaInspection, RefusesLinksThroughWallsAndRoutesWithNoWayBack) {
    Survey survey{kGatedField};
    ASSERT_THAT(survey.Faults(), IsEmpty());
    survey.routes.links.push_back({survey.routes.Nearest({-500, 2600}), survey.routes.Nearest({1500, 2600})});
    EXPECT_THAT(survey.Faults(), Contains(HasSubstr("crosses an obstacle")));

    // Only the door is left to join the two halves.
    const auto isEast = [&](int waypoint) { return survey.routes.waypoints[waypoint].x > 510; };
    std::erase_if(survey.routes.links,
                  [&](const Routes::Link& link) { return !link.oneWay && isEast(link.from) != isEast(link.to); });
    EXPECT_THAT(survey.Faults(), Contains(HasSubstr("no route leads back from")));
}

TEST(ArenaDescription, MistakesAreReportedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"volcano 1 2", "LEVEL0:4: 'volcano' means nothing"},
        {"start 1", "LEVEL0:4: 'start' needs more"},
        {"start 1 nan", "not a usable number"},
        {"start 1 2 x9", "'x9' is not expected"},
        {"door 8 1 1", "out of range"},
        {"ground snow", "this land has no 'snow'"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_EXIT(ReadPlan("LEVEL0", Lands()[0], kField + line), testing::ExitedWithCode(1), message);
    }
}

TEST(ArenaFiles, LoadAsTheGroundThatWasInspected) {
    const TempDirectory directory;
    const ConsoleCapture console;
    const Survey survey{kGatedField + "lake circle -25 20 4"};
    const Arena arenas[] = {BuildArena(survey.plan)};
    const Palette palette = ChoosePalette(arenas);
    SaveSharedFiles(arenas, palette);
    SaveLand(Lands()[0], palette);
    SaveArena(arenas[0], palette);
    SaveFlatMesh("de_pylon", Box({}, {1, 2, 3}));

    const Ref<PWorld> world = FindWorld("LEVEL0");
    ASSERT_TRUE(world && world->Landscape() && world->Web());
    EXPECT_EQ(console.Err(), "");
    EXPECT_EQ(world->Web()->NodeCount(), std::ssize(survey.routes.waypoints));

    const PLandscape& landscape = *world->Landscape();
    EXPECT_EQ(landscape.AltitudeAt(-2500, 2000), 0);
    EXPECT_EQ(landscape.AltitudeAt(-1500, -2000), kDryLevel);
    EXPECT_NEAR(landscape.AltitudeAt(510, 700), kDryLevel + 500, 8);
    EXPECT_LT(landscape.AltitudeAt(510, 1540), 300);  // the doorway
    for (float x = -9000; x < 9000; x += 8) {
        EXPECT_GT(landscape.AltitudeAt(x, 3900), kDryLevel + 750) << x;
        // No step where the arena's own tiles meet the repeating ones.
        const float north = kArenaReach + 12, south = kArenaReach - 4;
        EXPECT_NEAR(landscape.AltitudeAt(x, north), landscape.AltitudeAt(x, south), 140) << x;
    }
    for (const Vec3& node : world->Web()->Nodes()) EXPECT_NEAR(node.y - landscape.AltitudeAt(node.x, node.z), 100, 24);
}

TEST(GeneratedData, AllTwentyWorldsLoadCleanlyAndUseEveryKindOfMark) {
    const ConsoleCapture console;
    for (const char* pack : {"Mesh.pak", "Levels.pak"}) AddSearchPath(String{host::ProgramDirectory() + "/" + pack});
    std::set<std::string> unseen;
    for (const char* name : {"start",    "respawn", "fbenter", "ammobase", "spark",    "sparklnk", "shieldba",
                             "speedway", "telef1",  "telet2",  "key7",     "keydoor7", "tower",    "geyser1",
                             "geyser2",  "geyser3", "geyser4", "geyser5",  "gasflame", "swamp",    "spot",
                             "gyro",     "lighth",  "light1",  "light2",   "light3",   "flash4",   "bflash4"}) {
        unseen.insert(name);
    }
    for (const char* bonus : {"sh", "fu", "am", "a2", "ss", "rj", "td", "us", "ws"})
        unseen.insert(std::string{"bonus_"} + bonus);

    for (int stage = 1; stage <= 20; ++stage) {
        const Ref<PWorld> world = FindWorld(String{"LEVEL" + std::to_string(stage)});
        ASSERT_TRUE(world && world->Landscape() && world->Web()) << stage;
        for (const MarkPlacement& placement : world->marks) unseen.erase(std::string{placement.mark->Name()});
    }
    EXPECT_EQ(console.Err(), "");
    EXPECT_THAT(unseen, IsEmpty());
}

}  // namespace
}  // namespace datagen
