#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "core/console/command.h"
#include "host/files/profile.h"
#include "match/match_state.h"
#include "support/plain_user.h"
#include "support/ship_arena.h"
#include "vehicles/ship/looks/weapon_mount.h"
#include "vehicles/tuning/tuning_values.h"

namespace {

using testing::HasSubstr;

int CountOf(const std::string& text, char character) { return static_cast<int>(std::ranges::count(text, character)); }

// Values as they are before any profile is read, with nothing selected.
struct TuningValues : testing::Test {
    TuningValues() {
        VehicleTunings = {};
        PilotFactors = {};
        TuningSelection = {};
    }
};

TEST_F(TuningValues, EachKindReadsAndPrintsInItsOwnWay) {
    struct Case {
        int number;
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {30, "2.5x", "2.500000e+00"},
        {13, "5", "5.000000e+00"},
        {100, "-2.9", "-2"},
        {100, "1e3", "1000"},
        {9, "-1", "6.553500e+04"},
        {116, "256", "0"},
        {700, "x-7", "-7"},
        {700, "1e3", "1"},
        {700, "2000000001", "2000000001"},
        {800, "57", "57"},
        {804, "3.9", "3"},
        {900, "64", "64"},
        {900, "2600", "2560"},
        {906, "257", "1"},
        {907, "1", ""},
        {44, "1", ""},
    };
    ConsoleCapture console;
    TuningSelection = {.vehicleType = 2, .pilot = 19, .axis = 1};
    for (const auto& [number, text, printed] : cases) {
        SetTuningValue(text, number);
        EXPECT_EQ(GetTuningValue(number).View(), printed) << number << " from " << text;
    }
    EXPECT_EQ(console.Out(), "Unknown value.\nUnknown value.\n");
    EXPECT_EQ(TuningOf(VehicleType::kHandy).handling.friction, (Vec3{0, 5, 0}));
}

TEST_F(TuningValues, NothingIsSetBeforeAVehicleOrPilotIsSelected) {
    ConsoleCapture console;
    SetTuningValue("5", 30);
    SetTuningValue("5", 800);
    EXPECT_TRUE(GetTuningValue(600).IsEmpty());
    EXPECT_EQ(CountOf(console.Err(), '\n'), 3);
    EXPECT_EQ(VehicleTunings[0].handling.collisionPower, 0);
    EXPECT_EQ(PilotFactors[0].maximum.fuel, 0);
}

TEST(TuningCommands, ListEveryValue) {
    ConsoleCapture console;
    ExecuteCommandLine("cfg");
    EXPECT_EQ(CountOf(console.Out(), '\n'), 2 + 160);
    for (const char* line :
         {"\n\n-  1. (Vt3) Vehicule link position [link nr][ship].\n", "-601. (Int) Target sy       1 [ship].\n",
          "-735. (Int) combo lifetime[ship].\n-800. (%) max fuel[character].\n",
          "-804. (Int) max secondary level[character].\n", "-906. (Ang) ai only vertical assist[difficulty].\n"}) {
        EXPECT_THAT(console.Out(), HasSubstr(line));
    }
}

TEST(TuningCommands, ChangeTheLatestShipWhileItsTypeIsSelected) {
    ShipArena arena;
    OShip& ship = arena.AddShip(kMediumCharacter);
    arena.console.Clear();
    for (const char* line :
         {"cfg 12", "cfg_booster x2", "cfg_set 4.5", "cfg_get", "cfg 5", "cfg_ship 7", "cfg_set 1"}) {
        ExecuteCommandLine(line);
    }
    EXPECT_EQ(arena.console.Out(), "Current value is : 4.500000e+00\nUnknown vehicle.\n");
    EXPECT_EQ(ship.Body().TotalMass(), 3 * 75 + 4.5f);
    EXPECT_EQ(ship.Weapons().Primary()->CannonCount(), 2);
    EXPECT_EQ(TuningOf(VehicleType::kBigTruck).primaryMount.cannonCount, 1);
}

TEST(TuningCommands, AWreckKeepsItsFrictionUnlessThatIsSet) {
    ShipArena arena;
    OShip& ship = arena.AddShip(kMediumCharacter);
    arena.Settle();
    ship.Explode();
    const Vec3 wreck = ship.Body().Friction();
    ASSERT_NE(wreck, TuningOf(ship.Type()).handling.friction);
    for (const int number : {1, 2, 3, 104, 5, 6, 8, 9, 12, 14, 114, 15, 16, 123, 323, 30, 700}) {
        SetTuningValue(GetTuningValue(number), number);
        EXPECT_EQ(ship.Body().Friction(), wreck) << number;
    }
    SetTuningValue("0.5", 13);
    EXPECT_EQ(ship.Body().Friction(), TuningOf(ship.Type()).handling.friction);
    EXPECT_EQ(ship.Body().Friction().x, 0.5f);
}

TEST(TuningProfile, GivesComputerPilotsTheirShareOfTheVehicle) {
    const TunedDirectory directory;
    const CombatRatings& stunka = PilotRatings[19];
    EXPECT_FLOAT_EQ(stunka.primary.power, 22 * 1.17f);
    EXPECT_EQ(stunka.maximum.shield, 600);
    EXPECT_EQ(stunka.Secondary(2).power, 75);
    EXPECT_EQ(stunka.initialSecondaryLevel, 3);
}

TEST(TuningProfile, SavingAndLoadingChangesNothingAndKeepsTheRestOfTheFile) {
    const TunedDirectory directory;
    const auto vehicles = VehicleTunings;
    TuningSelection = {.vehicleType = 3, .booster = 2, .axis = 1};
    SaveTuningProfile();
    const std::string saved = directory.Read("skorv.ini");
    VehicleTunings = {};
    LoadTuningProfile();
    SaveTuningProfile();

    EXPECT_EQ(directory.Read("skorv.ini"), saved);
    EXPECT_EQ(VehicleTunings[3].boosters[2].linkPosition, vehicles[3].boosters[2].linkPosition);
    EXPECT_THAT(TuningSelection, testing::FieldsAre(-1, 3, 20, 2, 2, 1));
    EXPECT_THAT(saved, HasSubstr("; Skorvadine's tuning values."));
    const host::Profile profile{host::IniPath()};
    EXPECT_EQ(profile.Read("aipilot-2", "accel"), "0.2");
    EXPECT_EQ(profile.Read("Normal level", "Horizontal_target_assist"), "1792");
}

// A program that has not started a game yet has read nothing from the file.
TEST(TuningProfile, NothingIsSavedBeforeTheFileHasBeenRead) {
    const TunedDirectory directory;
    const auto topSpeed = [] { return host::Profile{host::IniPath()}.Read("Fast", "Booster_maximum_hor_speed"); };
    VehicleTunings = {};
    TuningProfileLoaded = false;
    ConsoleCapture console;
    ExecuteCommandLine("cfg_save");
    EXPECT_EQ(topSpeed(), "75");
    EXPECT_EQ(CountOf(console.Err(), '\n'), 1);

    ExecuteCommandLine("cfg_load");
    ExecuteCommandLine("cfg_save");
    EXPECT_EQ(topSpeed(), "7.500000e+01");
    EXPECT_EQ(CountOf(console.Err(), '\n'), 1);
}

TEST(TuningProfile, AFileThatCannotBeReadIsNeitherLoadedNorSavedOver) {
    const TunedDirectory directory;
    const std::string shipped = directory.Read("skorv.ini");
    chmod(host::IniPath().c_str(), 0200);
    plain_user::Own(directory.Path());
    TuningSelection.vehicleType = 3;
    const String topSpeed = GetTuningValue(323);
    ASSERT_EQ(topSpeed, "7.500000e+01");

    const auto refuses = [&](bool loadedBefore, const std::string& said) {
        return plain_user::Run([&] {
                   TuningProfileLoaded = loadedBefore;
                   ConsoleCapture console;
                   ExecuteCommandLine("cfg_load");
                   ExecuteCommandLine("cfg_save");
                   const bool kept = GetTuningValue(323) == topSpeed && TuningProfileLoaded == loadedBefore;
                   if (console.Err() != said) std::fputs(console.Err().c_str(), stderr);
                   return kept && console.Err() == said;
               }) == 1;
    };
    const std::string unread = "Cannot read " + host::IniPath() + "; nothing is loaded.\n";
    EXPECT_TRUE(refuses(false, unread + "The configuration file has not been loaded yet; nothing is saved.\n"));
    EXPECT_TRUE(refuses(true, unread + "Cannot read " + host::IniPath() + "; nothing is saved.\n"));
    chmod(host::IniPath().c_str(), 0600);
    EXPECT_EQ(directory.Read("skorv.ini"), shipped);
}

TEST(TuningProfile, TheShippedFileHasEveryKeyThatHasNoUsefulDefault) {
    const TunedDirectory directory;
    const host::Profile shipped{directory.ProjectPath("data/skorv.ini")};
    directory.Write("skorv.ini", "");
    SaveTuningProfile();

    std::istringstream saved{directory.Read("skorv.ini")};
    std::string section;
    int keys = 0;
    for (std::string line; std::getline(saved, line);) {
        if (line.starts_with('[')) section = line.substr(1, line.find(']') - 1);
        if (line.find('=') == std::string::npos) continue;
        ++keys;
        if (section == "Characters") continue;
        EXPECT_NE(shipped.Read(section, line.substr(0, line.find('='))), "") << section << ": " << line;
    }
    EXPECT_EQ(keys, 1390);
}

TEST(TuningProfile, WithAGarbledFileAShipIsReportedAndStandsStill) {
    ShipArena arena;
    arena.directory.Write("skorv.ini", "[Medium\n==\n\xFF]\n[Fast]\nMax_Fuel\n");
    LoadTuningProfile();
    EXPECT_EQ(arena.console.Err(), "");
    EXPECT_EQ(PilotFactors[7].primary.power, 1);

    SessionPhase = Phase::kIntro;
    OShip& ship = arena.AddShip(kMediumCharacter, 100, 100);
    arena.Settle();
    EXPECT_THAT(arena.console.Err(), HasSubstr("cannot move"));
    EXPECT_EQ(ship.Position(), (Vec3{100, 300, 100}));
}

TEST(TuningProfile, WildValuesNeverLeaveAShipWithoutAPosition) {
    ShipArena arena;
    OShip& ship = arena.AddShip(kMediumCharacter);
    for (const int number : {12, 13, 15, 17, 18, 19, 21, 28, 31, 118, 323}) {
        for (const char* text : {"1e38", "-1e-38", "nan"}) {
            LoadTuningProfile();
            ship.PlaceAtStartPoint({{0, 200, 100}}, Arrival::kFresh);
            SetTuningValue(text, number);
            PilotOf(ship).steering = {1, 1, 1};
            arena.Run(12);
            EXPECT_TRUE(ship.Position().IsFinite()) << number << " at " << text;
        }
    }
}

}  // namespace
