#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <limits>

#include "core/clock.h"
#include "core/console/command.h"
#include "core/files/search_path.h"
#include "game/frontend/demos.h"
#include "match/match_state.h"
#include "support/demo_cycle.h"
#include "support/ship_arena.h"

namespace {

using testing::HasSubstr;

constexpr std::size_t kFrameBytes = 36;

class Recorder : public testing::Test {
protected:
    Recorder() {
        ChangeDirectory(String{arena.directory.Path()});
        arena.Settle();
    }
    ~Recorder() override { StopDemo(); }

    // Six seconds, during which the first ship drives a curve. Answers where it was after each frame of the last
    // second.
    std::vector<Vec3> RecordDrive() {
        ExecuteCommandLine("record 6");
        arena.Run(125);
        PilotOf(first).steering = {.thrust = 1, .turn = 0.3f};
        std::vector<Vec3> places;
        for (int frame = 0; frame < 25; ++frame) {
            arena.Run();
            places.push_back(first.BodyPart()->Position());
        }
        PilotOf(first).steering = {};
        return places;
    }

    ShipArena arena;
    OShip& first = arena.AddShip(kMediumCharacter);
    OShip& second = arena.AddShip(kTruckCharacter, -800, 0);
};

TEST_F(Recorder, ASavedDriveIsPlayedBackFromItsFifthSecond) {
    const std::vector<Vec3> places = RecordDrive();
    ASSERT_GT((places.back() - places.front()).Length(), 200);
    ExecuteCommandLine("record_save drive");
    StopDemo();
    EXPECT_EQ(first.RecorderHook(), nullptr);

    ExecuteCommandLine("playback drive");
    for (int frame = 0; frame < 24; ++frame) {
        arena.Run();
        EXPECT_LT((first.BodyPart()->Position() - places[frame]).Length(), 0.01f) << frame;
    }
    arena.Run(10);
    EXPECT_LT((first.BodyPart()->Position() - places[23]).Length(), 0.01f);
}

TEST_F(Recorder, TheFileHoldsPilotsStageAndTwentyFiveFramesASecondAtAnyFrameRate) {
    CurrentStage = 6;
    ExecuteCommandLine("record 2");
    arena.Run(250, 0.25f);
    ExecuteCommandLine("record_save fast");

    const std::string file = arena.directory.Read("fast.rec");
    ByteReader in{AsBytes(file).last(28 + 2 * 50 * kFrameBytes)};
    for (const int expected : {kTruckCharacter - 1, kMediumCharacter - 1, 6, 50, 12800})
        EXPECT_EQ(in.Int32(), expected);
    in.Skip(49 * kFrameBytes);
    EXPECT_EQ(in.UInt32(), 49 * 256u);
}

TEST_F(Recorder, ADamagedFileCountsAsNotFound) {
    ExecuteCommandLine("record 1");
    arena.Run(30);
    ExecuteCommandLine("record_save good");
    StopDemo();
    const std::string good = arena.directory.Read("good.rec");
    const std::size_t block = good.size() - 28 - 2 * 25 * kFrameBytes;

    const std::uint32_t notANumber = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());
    const std::pair<std::size_t, std::uint32_t> damages[] = {{0, 20},       {4, ~0u},  {8, 20},
                                                             {12, 1 << 30}, {12, ~0u}, {40, notANumber}};
    for (const auto& [offset, value] : damages) {
        std::string bad = good;
        std::memcpy(&bad[block + offset], &value, sizeof value);
        arena.directory.Write("bad.rec", bad);
        arena.console.Clear();
        ExecuteCommandLine("playback bad");
        EXPECT_FALSE(CurrentRecord) << offset;
        EXPECT_EQ(arena.console.Out(), "Cannot find record file 'bad'\n");
        EXPECT_EQ(std::ranges::count(arena.console.Err(), '\n'), 1) << arena.console.Err();
    }
}

TEST_F(Recorder, RecordLetsTheOldRecordGoEvenWhenItRefusesAndADeletedShipLeavesIt) {
    for (const char* line : {"record", "record -1"}) {
        ExecuteCommandLine("record 1");
        ExecuteCommandLine(line);
        EXPECT_FALSE(CurrentRecord) << line;
    }
    ExecuteCommandLine("record 1");
    delete &second;
    arena.console.Clear();
    ExecuteCommandLine("playback");
    EXPECT_TRUE(CurrentRecord);
    arena.Run(5);
    ExecuteCommandLine("record 1");
    EXPECT_FALSE(CurrentRecord);
    EXPECT_EQ(std::ranges::count(arena.console.Err(), '\n'), 2);
}

TEST_F(Recorder, ARecordThatCannotBeSavedSaysSoAndKeepsTheOldFile) {
    ExecuteCommandLine("record 1");
    arena.Run(30);
    arena.directory.Write("kept.rec", "old");
    arena.directory.Write("blocked.rec/in the way", "");
    arena.console.Clear();
    ExecuteCommandLine("record_save blocked");
    EXPECT_EQ(arena.console.Err(), "The record cannot be saved to blocked.rec.\n");

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{16, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    arena.console.Clear();
    setrlimit(RLIMIT_FSIZE, &full);
    ExecuteCommandLine("record_save kept");
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(arena.console.Err(), "The record cannot be saved to kept.rec.\n");
    EXPECT_EQ(arena.directory.Read("kept.rec"), "old");
}

TEST_F(Recorder, PlaybackMakesUpBurstsAndKeepsTheSuperWeaponAndTheBoostForLater) {
    ExecuteCommandLine("record 40");
    arena.Run(1000);
    ExecuteCommandLine("playback");
    std::map<std::uint32_t, int> firstFrameWith;
    for (int frame = 0; frame < 850; ++frame) {
        arena.Run();
        const std::uint32_t boost = first.Weapons().IsBoosted() ? ShipFlag::kBoosted : 0;
        firstFrameWith.emplace(first.Signals().flags | boost, frame);
    }
    EXPECT_EQ(firstFrameWith.size(), 4u);
    EXPECT_EQ(firstFrameWith[ShipFlag::kFiresPrimary], 0);
    EXPECT_GE(firstFrameWith[ShipFlag::kFiresSecondary], 5 * 25 - 1);
    EXPECT_GE(firstFrameWith[ShipFlag::kFiresPrimary | ShipFlag::kBoosted], 15 * 25 - 1);
}

TEST_F(Recorder, DemosBeginWithTheSecondAndChooseTheGame) {
    RewindDemoCycle(arena.console);
    CurrentStage = 9;
    ExecuteCommandLine("record 0");
    ExecuteCommandLine("record_save xdemo2");
    CurrentStage = 0;

    ASSERT_TRUE(PlayNextDemo());
    EXPECT_TRUE(DemoPlaying);
    EXPECT_EQ(std::tuple(CurrentStage, CurrentPilot + 1, OpponentPilot + 1),
              std::tuple(9, kTruckCharacter, kMediumCharacter));
    EXPECT_FALSE(PlayNextDemo());
    EXPECT_FALSE(DemoPlaying);
    EXPECT_THAT(arena.console.Err(), HasSubstr("xdemo3"));
}

}  // namespace
