#include <gmock/gmock.h>

#include "arena/weapons/aiming.h"
#include "arena/weapons/weapon.h"
#include "core/console/command.h"
#include "host/scripted/devices.h"
#include "match/game_flow.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "match/opponent.h"
#include "platform/input/input.h"
#include "scene/render_object.h"
#include "support/ship_arena.h"
#include "vehicles/controls/human_controls.h"
#include "vehicles/controls/mouse_look.h"
#include "vehicles/players/player_hud.h"
#include "vehicles/ship/looks/weapon_mount.h"
#include "vehicles/ship/switches.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct RecordedFlow final : GameFlow {
    RecordedFlow() { Game.Install(this); }
    ~RecordedFlow() override { Game.Remove(this); }

    void Request(GameRequest request) override { requests.push_back(request); }
    void ShowResults(const RoundResult& result) override { results.push_back(result); }
    void SaveProgress() override { ++saves; }

    std::vector<GameRequest> requests;
    std::vector<RoundResult> results;
    int saves = 0;
};

struct RecordedWeapon final : Weapon {
    void Fire(const Shot& shot) override {
        shots.push_back(shot);
        powers.push_back(shot.power);
    }
    bool IsReady() const override { return true; }

    std::vector<Shot> shots;
    std::vector<float> powers;
};

RecordedWeapon& Rearm(OWeaponMount* mount) {
    mount->SetWeapon(std::make_unique<RecordedWeapon>());
    return static_cast<RecordedWeapon&>(*mount->CarriedWeapon());
}

// The local player's Medium, and the computer's Handy 2000 ahead of it.
struct Duel : testing::Test {
    Duel() {
        CurrentAIShip = &opponent;
        arena.Settle();
    }

    RecordedFlow flow;
    ShipArena arena;
    OShip& player = arena.AddShip(kMediumCharacter);
    OShip& opponent = arena.AddShip(kHandyCharacter, 0, 2000);
};

TEST_F(Duel, AShipWithoutShieldExplodesFallsAndEndsTheRoundOnce) {
    SlotFrags = {1, 0};
    opponent.Damage(649.5f, player.Slot());
    arena.Run();
    ASSERT_TRUE(opponent.IsAlive());

    opponent.Damage(0.5f, player.Slot());
    arena.Run();
    EXPECT_EQ(opponent.Life(), LifeState::kDying);
    arena.Run(75);
    EXPECT_EQ(opponent.Life(), LifeState::kDead);
    EXPECT_EQ(player.Life(), LifeState::kRoundWon);
    ASSERT_EQ(flow.results.size(), 1u);
    EXPECT_THAT(flow.results[0], testing::FieldsAre(&player, &opponent, RoundOutcome::kWon, 1, 0));

    StartPoints = {{{1500, 0, 1500}, kQuarterTurn}};
    opponent.PlaceAtStartPoint(PointKind::kStart);
    opponent.Explode();
    arena.Settle();
    EXPECT_TRUE(opponent.IsAlive());
    EXPECT_EQ(opponent.Shield(), 650);
    EXPECT_LT(Distance(opponent.Position(), {1500, 304, 1500}), 20);
    EXPECT_GT(opponent.BodyPart()->world.r2.x, 0.99f);
}

TEST_F(Duel, LeavingTheArenaLosesTheRoundEvenWithoutAnOpponent) {
    delete &opponent;
    player.BodyPart()->Position().x = 3500;
    arena.Run(10);
    EXPECT_EQ(player.Life(), LifeState::kDead);
    ASSERT_EQ(flow.results.size(), 1u);
    EXPECT_THAT(flow.results[0], testing::FieldsAre(&player, nullptr, RoundOutcome::kLost, 0, 0));
}

// Without tuning values both ships explode at once, and their wrecks have no weight to bring them down.
TEST(Wrecks, WithoutTuningValuesTheyLandWhereTheyAreAndTheRoundEnds) {
    RecordedFlow flow;
    ShipArena arena;
    arena.directory.Write("skorv.ini", "");
    LoadTuningProfile();
    CurrentAIShip = &arena.AddShip(kHandyCharacter, 0, 2000);
    OShip& player = arena.AddShip(kMediumCharacter);
    LocalPlayerSlot = player.Slot();  // the computer's ship moves first, as in a game
    arena.Settle();

    EXPECT_THAT(arena.console.Err(), HasSubstr("cannot move"));
    EXPECT_EQ(player.Life(), LifeState::kDead);
    EXPECT_EQ(CurrentAIShip->Life(), LifeState::kDead);
    ASSERT_FALSE(flow.results.empty());
    EXPECT_EQ(flow.results[0].outcome, RoundOutcome::kLost);
}

// Only the server's word ends a remote ship: a guess that runs off the map stops at the last state heard. A state off
// the map is the news of a death only on the server, which the client has sent it.
TEST_F(Duel, ARemoteShipThatWouldLeaveTheMapStandsAtItsLastState) {
    for (const auto& [role, lastX, survives] : {std::tuple{NetRole::kClient, 3000.0f, true},
                                                {NetRole::kServer, 3000.0f, true},
                                                {NetRole::kClient, 3150.0f, true},
                                                {NetRole::kServer, 3150.0f, false}}) {
        NetState = role;
        opponent.PlaceAtStartPoint({{0, 200, 2000}}, Arrival::kFresh);
        arena.Settle();
        ShipBody& body = opponent.Body();
        body.SetNetworkState({2000, 300, 2000}, {});
        arena.Run(30);
        body.SetNetworkState({2900, 300, 2000}, {});
        arena.Run();
        body.SetNetworkState({lastX, 300, 2900}, {});
        arena.Run(24);

        const std::string what =
            std::string{role == NetRole::kClient ? "client" : "server"} + " at " + std::to_string(lastX);
        EXPECT_EQ(opponent.IsAlive(), survives) << what;
        if (lastX < 3072) {
            EXPECT_LT(Distance(opponent.Position(), {lastX, 300, 2900}), 1) << what;
        }
    }
}

TEST_F(Duel, ATeleportKeepsTheStoresAndKillsWhoeverStandsThere) {
    player.Damage(100, kNoAttacker);
    player.PlaceAtStartPoint({{440, 300, 2000}}, Arrival::kTeleport);
    EXPECT_EQ(player.Shield(), 650);
    EXPECT_LT(opponent.Shield(), 0);
}

TEST(Placements, ARespawnPointIsChosenByAnyIndexButTheFirst) {
    RespawnPoints = {{{1, 0, 0}, 100}, {{2, 0, 0}, 200}};
    const Placement otherwise{{9, 0, 0}, 900};
    EXPECT_EQ(RespawnPlacement(1, otherwise).position.x, 2);
    EXPECT_EQ(RespawnPlacement(1, otherwise).heading, 0);
    for (const int index : {-4, 0, 2}) EXPECT_EQ(RespawnPlacement(index, otherwise).heading, 900) << index;
}

TEST_F(Duel, AcidBurnsThePlayerButNotTheComputer) {
    SharedTuning.acidLevel = 220;
    arena.Run(10);
    EXPECT_EQ(player.Shield(), 750 - 10 * 4 * 0.5f);
    EXPECT_EQ(opponent.Shield(), 650);

    ExecuteCommandLine("acid");
    arena.Run(10);
    EXPECT_EQ(player.Shield(), 730);
}

TEST_F(Duel, BonusesScaleDamageAndAllEndWithTheFirst) {
    player.Bonuses().Raise(ShipEvent::kSuperShield | ShipEvent::kFuel);
    arena.Run();
    EXPECT_EQ(player.Bonuses().Active(), 0u);

    player.Bonuses().Raise(ShipEvent::kSuperShield);
    opponent.Bonuses().Raise(ShipEvent::kTripleDamage);
    arena.Run();
    player.Damage(100, opponent.Slot());
    player.Damage(100, 65536);
    EXPECT_EQ(player.Shield(), 750 - 75 - 25);

    player.Bonuses().Raise(ShipEvent::kRadarJam);
    arena.Run(500);
    EXPECT_EQ(SlotBonusBits[0], ShipEvent::kSuperShield | ShipEvent::kRadarJam);
    arena.Run();
    EXPECT_EQ(SlotBonusBits[0], 0u);
    EXPECT_THAT(arena.messages.texts, ElementsAre(HasSubstr("boneofss")));
}

TEST_F(Duel, StoresFillUpRunDryAndSaySoOnce) {
    EXPECT_FALSE(player.AddPrimaryAmmo(-151));
    EXPECT_TRUE(player.AddPrimaryAmmo(500, Announce::kYes));
    EXPECT_FALSE(player.AddPrimaryAmmo(1, Announce::kYes));
    EXPECT_EQ(player.PrimaryAmmo(), 250);
    EXPECT_EQ(arena.messages.Count("maxpriammo"), 1);

    EXPECT_FALSE(player.AddFuel(200000, Announce::kYes));
    EXPECT_EQ(player.Fuel(), 500000);
    EXPECT_FALSE(player.AddFuel(-500001));
    EXPECT_EQ(player.Fuel(), -1);

    NetState = NetRole::kClient;
    EXPECT_TRUE(player.AddSecondaryAmmo(10));
    EXPECT_FALSE(player.AddSecondaryAmmo(11));
    player.Damage(100, kNoAttacker);
    NetState = NetRole::kSingle;
    CounterSwitch = false;
    EXPECT_TRUE(player.AddSecondaryAmmo(-100));
    EXPECT_EQ(player.SecondaryAmmo(), 20);
    EXPECT_EQ(player.Shield(), 750);
}

TEST_F(Duel, TheFirstHitAtAShieldBaseCountsDoubleAndEndsTheRecharge) {
    player.Stores().SetInShieldZone(true);
    player.Damage(100, kNoAttacker);
    player.Damage(100, kNoAttacker);
    player.AddShield(50);
    EXPECT_EQ(player.Shield(), 450);

    player.Stores().SetInShieldZone(false);
    player.Stores().SetInShieldZone(true);
    player.AddShield(50);
    EXPECT_EQ(player.Shield(), 500);
}

TEST_F(Duel, TheCannonsTakeTurnsAndAComboChargesThemForSixSeconds) {
    RecordedWeapon& weapon = Rearm(player.Weapons().Primary());
    player.Weapons().Primary()->SetLayout({{0, 35, 20}, {{{20, 0, 90}, {-20, 0, 90}}}, 2});
    arena.Run();
    const Vec3 start = player.Position();
    PilotOf(player).primary = 1;
    PilotOf(player).combo = ComboMove::kUUUDU;
    arena.Run();
    PilotOf(player).combo = ComboMove::kChargedDDUU;
    arena.Run(151);

    ASSERT_EQ(weapon.shots.size(), 152u);
    EXPECT_LT(Distance(weapon.shots[0].origin - start, {20, 35, 110}), 10);
    EXPECT_LT(Distance(weapon.shots[1].origin - start, {-20, 35, 110}), 10);
    EXPECT_EQ(std::ranges::count(weapon.powers, kChargedShot), 150);
    EXPECT_EQ(weapon.powers.back(), kNormalShot);

    player.AddPrimaryAmmo(-150);
    arena.Run();
    EXPECT_EQ(weapon.shots.size(), 152u);
    EXPECT_EQ(arena.messages.Count("bonnpa"), 1);
}

TEST_F(Duel, TheSuperWeaponGetsTheHoldTimeAndTheRelease) {
    RecordedWeapon& weapon = Rearm(player.Weapons().Secondary());
    const auto press = [&] {
        for (const float trigger : {1.0f, 257.0f, kJustReleased, 0.0f, 0.0f}) {
            PilotOf(player).secondary = trigger;
            arena.Run();
        }
        return std::exchange(weapon.powers, {});
    };
    EXPECT_THAT(press(), ElementsAre(1, 257, -1));
    NetState = NetRole::kClient;
    EXPECT_THAT(press(), ElementsAre(0, 256, 512, -1));
}

TEST_F(Duel, ARemoteShipReplaysItsFireRequests) {
    NetState = NetRole::kClient;
    opponent.SetControls(nullptr);
    RecordedWeapon& weapon = Rearm(opponent.Weapons().Secondary());
    opponent.Signals().flags = ShipFlag::kFiresSecondary;
    arena.Run(2);
    opponent.Signals().flags = 0;
    arena.Run(2);
    EXPECT_THAT(weapon.powers, ElementsAre(0, 256, -1));
}

TEST_F(Duel, TheAssistTakesTheNearestTargetInItsCone) {
    OShip& nearer = arena.AddShip(kFastCharacter, 150, 1400);
    arena.AddShip(kFastCharacter, 600, 600);
    arena.Settle();
    const Vec3 origin = player.BodyPosition();
    AimAssist assist = player.Assist();
    opponent.SetTargeted(false);
    nearer.SetTargeted(false);

    const Aim aim = AimAtTarget(Vec3UnitZ, origin, assist, player.Slot());
    EXPECT_LT(Distance(origin + aim.direction * aim.targetDistance, nearer.BodyPosition()), 1);
    EXPECT_TRUE(nearer.IsTargeted());
    EXPECT_FALSE(opponent.IsTargeted());

    assist.onlyVertical = 1;
    EXPECT_NEAR(AimAtTarget(Vec3UnitZ, origin, assist, player.Slot()).direction.x, 0, 0.001f);

    player.Weapons().SetVerticalAim(2);
    const Aim byMouse = AimAtTarget(Vec3UnitZ, origin, assist, player.Slot());
    EXPECT_EQ(byMouse.targetDistance, 0);
    EXPECT_NEAR(byMouse.direction.y, 0.7071f, 0.001f);
}

TEST(Aiming, TheMarkerStopsShortOfTheGroundOrTheEndOfTheRange) {
    ShipArena arena{[](float x, float z) { return x < 0 && z > 1500 ? 1200.0f : 200.0f; }};
    OShip& facingCliff = arena.AddShip(kHandyCharacter, -2000, 0);
    OShip& facingNothing = arena.AddShip(kHandyCharacter, 2000, -1000);
    arena.Settle();

    EXPECT_NEAR(facingCliff.Weapons().Primary()->UpdateAim().z, 1300, 16);
    EXPECT_FALSE(facingCliff.Weapons().Primary()->IsAimLocked());
    EXPECT_NEAR(facingNothing.Weapons().Primary()->UpdateAim().z, -1000 + 130 + 2800, 16);
    EXPECT_TRUE(facingNothing.Weapons().Primary()->IsAimLocked());
}

TEST_F(Duel, TheStatusPanelShowsFractionsOfTheMaxima) {
    struct Panel final : StatusDisplay {
        Panel() { HudPanel.Install(this); }
        ~Panel() override { HudPanel.Remove(this); }
        void SetFuel(float value) override { fuel = value; }
        void SetCountDown(int value) override { count = value; }
        void SetOpponentShield(float value) override { opponentShield = value; }
        float fuel = -1, opponentShield = -1;
        int count = 0;
    } panel;
    opponent.Damage(324.5f, kNoAttacker);
    player.Weapons().StartBoost();
    RefreshStatusPanel();
    EXPECT_FLOAT_EQ(panel.fuel, 0.8f);
    EXPECT_FLOAT_EQ(panel.opponentShield, 0.5f);
    EXPECT_EQ(panel.count, 15);
}

struct Keys : Duel {
    Keys() { player.SetControls(std::make_unique<HumanControls>(HumanControls::Mode::kPilot)); }

    void Tap(Key key, int frames = 3) {
        KeyState.set(static_cast<std::size_t>(key));
        arena.Run(frames);
        KeyState.reset();
        arena.Run(2);
    }
};

TEST_F(Keys, EachPressOfAMenuKeyActsOnce) {
    Tap(Key::kEscape);
    EXPECT_EQ(MenuPage, MenuPageId::kInGame);
    Tap(Key::kEscape);
    EXPECT_EQ(MenuPage, MenuPageId::kNone);

    Tap(Key::kF2);
    Tap(Key::kF3);
    Tap(Key::kF1);
    EXPECT_EQ(flow.saves, 1);
    EXPECT_FALSE(MusicOn);
    EXPECT_TRUE(Paused);

    Tap(Key::kF10);
    EXPECT_FALSE(Paused);
    EXPECT_THAT(flow.requests, ElementsAre(GameRequest::kAbortToMenu));
}

TEST_F(Keys, TheMouseSettingsGoRound) {
    for (const Key key : {Key::kF9, Key::kF9, Key::kF9, Key::kF7, Key::kF7, Key::kF7, Key::kF8}) Tap(key);
    EXPECT_THAT(arena.messages.texts,
                ElementsAre(HasSubstr("mselock"), HasSubstr("mseilock"), HasSubstr("nomse"), HasSubstr("hsenslo"),
                            HasSubstr("hsenshi"), HasSubstr("hsensno"), HasSubstr("vsenslo")));
    EXPECT_FALSE(MouseLookSwitch);
    EXPECT_EQ(VerticalMouseSensitivity, 100);
}

// Whatever an earlier test left held is let go.
struct Controls : testing::Test {
    Controls() { ResetInput(); }
};

TEST_F(Controls, KeysModifiersAndTheStickShareTheAxes) {
    HumanControls controls{HumanControls::Mode::kPilot};
    const auto read = [&controls](std::initializer_list<Key> keys) {
        KeyState.reset();
        for (const Key key : keys) KeyState.set(static_cast<std::size_t>(key));
        return std::vector{controls.Thrust(), controls.Strafe(), controls.Turn()};
    };
    EXPECT_THAT(read({Key::kUp, Key::kLeft}), ElementsAre(1, 0, -1));
    EXPECT_THAT(read({Key::kUp, Key::kLeft, Key::kLeftAlt}), ElementsAre(0.5f, -1, 0));
    EXPECT_THAT(read({Key::kUp, Key::kDown, Key::kPageDown}), ElementsAre(-1, 1, 0));

    read({});
    JoystickPresent = true;
    JoystickInfo = {.axisCount = 2, .axes = {{{1000, 0, 1000}, {250, 0, 1000}}}};
    EXPECT_THAT(read({}), ElementsAre(0.5f, 0, 1));
    JoystickInfo->buttons = 0b100;
    EXPECT_THAT(read({Key::kDown}), ElementsAre(-1, 1, 0));
}

TEST_F(Controls, AStickWithARudderTurnsByItAndStrafesSideways) {
    JoystickPresent = true;
    host::scripted::Joystick = {.axisCount = 4,
                                .axes = {{{0, 0, 1000}, {500, 0, 1000}, {1000, 0, 1000}, {750, 0, 1000}}}};
    PollInput();
    HumanControls controls{HumanControls::Mode::kPilot};
    EXPECT_EQ(controls.Strafe(), -1);
    EXPECT_EQ(controls.Thrust(), 0);
    EXPECT_EQ(controls.Throttle(), 1);
    EXPECT_EQ(controls.Turn(), 0.5f);
}

TEST_F(Controls, AButtonCountsItsTicksAndReportsItsReleaseOnce) {
    HumanControls controls{HumanControls::Mode::kPilot};
    std::vector<float> values;
    for (const bool down : {false, true, true, false, false}) {
        MouseButtons[static_cast<int>(MouseButton::kRight)] = down;
        values.push_back(controls.FireSecondary());
        TickCount += 100;
    }
    EXPECT_THAT(values, ElementsAre(0, 1, 101, -1, 0));
}

TEST_F(Controls, CombosAreTapsAndLongHolds) {
    // Capitals are held long; 's' is a forward tap while strafing.
    const std::pair<std::string_view, ComboMove> cases[] = {
        {"uuudu", ComboMove::kUUUDU}, {"Dduu", ComboMove::kChargedDDUU}, {"Uuu", ComboMove::kChargedUUU},
        {"dddud", ComboMove::kDDDUD}, {"dduu", ComboMove::kNone},        {"usudu", ComboMove::kNone},
    };
    FrameStep = 1;
    for (const auto& [moves, expected] : cases) {
        ComboDetector detector;
        ComboMove result = ComboMove::kNone;
        for (const char move : moves) {
            detector.Feed(0, 0, 0);
            for (int frame = 0; frame < (std::isupper(move) ? 16 : 15); ++frame) {
                result = detector.Feed(std::tolower(move) == 'd' ? -1 : 1, move == 's', 0);
            }
        }
        EXPECT_EQ(result, expected) << moves;
    }
}

TEST(Commands, ChooseAPilotAndRefuseWhatIsOutOfRange) {
    const std::pair<const char*, const char*> cases[] = {
        {"ship", "Ship type not specified.\n"},
        {"ship 21", "Cant select such a ship.\n"},
        {"ship 4294967303", "Cant select such a ship.\n"},
        {"ship 19", "Shapeles ship sucessfully selected.\n"},
        {"ship 07", ""},
        {"mouse_step 101", "Not in a normal range.\n"},
        {"boss", "Player is a boss.\n"},
        {"boss", "Player is a lamer.\n"},
        {"swl2", ""},
    };
    for (const auto& [line, answer] : cases) {
        const ConsoleCapture console;
        ExecuteCommandLine(line);
        EXPECT_EQ(console.Out(), answer) << line;
        EXPECT_THAT(console.Err(), IsEmpty());
    }
    EXPECT_EQ(PilotNumberText.View(), "07");
}

}  // namespace
