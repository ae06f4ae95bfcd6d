#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/particle.h"
#include "arena/fixtures/arena_setup.h"
#include "arena/fixtures/bonus.h"
#include "arena/fixtures/detail_switches.h"
#include "arena/fixtures/door.h"
#include "arena/fixtures/fixture_data.h"
#include "arena/fixtures/tower/tower.h"
#include "core/console/command.h"
#include "core/scoped_value.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "match/opponent.h"
#include "match/view_state.h"
#include "scene/sprite.h"
#include "support/recorded_wire.h"
#include "support/shapes.h"
#include "support/ship_arena.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr float kAt60Hz = 25.0f / 60;
constexpr float kGround = ShipArena::kDryGround;
constexpr float kHover = kGround + 100;

struct TestOpponents final : OpponentSource {
    TestOpponents() { Opponents.Install(this); }
    ~TestOpponents() override { Opponents.Remove(this); }

    OShip* CreateShip(int character) override {
        CurrentAIShip = new OShip;
        CurrentAIShip->BuildForCharacter(character);
        return CurrentAIShip;
    }
    void AddTarget(AITargetKind kind, PWorldObject&) override { targets.push_back(kind); }

    std::vector<AITargetKind> targets;
};

class Fixtures : public testing::Test {
protected:
    Fixtures() {
        AIPlayer = false;
        for (const char* name : {"porte", "Bonus8", "Bonus1", "Bonus2", "Bonus4", "Bonus16", "Bonus32", "Bonus128",
                                 "Bonus256", "Bonus512", "Phare1", "Phare2"}) {
            Ref<PMesh> mesh = MeshOf({Box()});
            mesh->SetName(name);
            mesh->Detach();
            art.push_back(mesh);
        }
        for (const char* name : {"flare_s", "flagr_s", "fumpla_s", "pflare_s"}) AddSequence(name, 12);
        AddSequence("pflabl_s", 3);
    }

    ~Fixtures() override {
        ParticleList.DeleteAll();
        DeleteAllShips();
        ReleaseAllObjects();
        OEmeter::DestroyAll();
    }

    void AddSequence(const char* name, int exposures) {
        Ref<PBtmSeq> sequence = PBtmSeq::Class.Create();
        for (int i = 0; i < exposures; ++i) sequence->exposures.Add({.time = 200});
        sequence->SetName(name);
        art.push_back(sequence);
    }

    void Mark(const char* name, const Vec3& position, int heading = 0) {
        Ref<PMark> mark = PMark::Class.Create();
        mark->SetName(name);
        arena.world->marks.Add({.position = position, .angles = {0, heading, 0}, .mark = mark});
    }

    void Populate() { PopulateArena(*arena.world); }

    OShip& AddShip(float x = 0, float z = 0) { return arena.AddShip(kMediumCharacter, x, z); }

    static void Move(OShip& ship, float x, float z) { ship.PlaceAtStartPoint({{x, kGround, z}}, Arrival::kTeleport); }

    // The time of that many 40-ms frames.
    void Play(float frames) { arena.Run(static_cast<int>(std::lround(frames / step)), step); }

    std::vector<OSprite*> Sprites(std::string_view sequence) {
        std::vector<OSprite*> found;
        for (PFrame* node = arena.world.scene.FirstChild(); node; node = node->NextSibling()) {
            auto* sprite = dynamic_cast<OSprite*>(node);
            if (sprite && sprite->sequence && sprite->sequence->Name() == sequence) found.push_back(sprite);
        }
        return found;
    }

    template <class T>
    T* FindAt(float x, float z) {
        for (PWorldObject& object : arena.world->CellAt(x, z).Members()) {
            if (auto* found = dynamic_cast<T*>(&object)) return found;
        }
        return nullptr;
    }

    std::vector<Ref<PResource>> art;
    ShipArena arena{kGround, 6};
    TestOpponents opponents;
    float step = 1;
};

// What pushes ships must do so at the game's 60 Hz as it does in frames of 40 ms.
class FixturesAtRate : public Fixtures, public testing::WithParamInterface<float> {
protected:
    FixturesAtRate() { step = GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Steps, FixturesAtRate, testing::Values(1.0f, kAt60Hz));

// ---- The set-up

TEST_F(Fixtures, MarksGiveTheTablesTheReportAndTheOpponent) {
    AIPlayer = true;
    AICharacter = 7;
    Mark("start", {1000, 0, 2000}, kQuarterTurn);
    Mark("respawn", {-1000, 0, 0});
    Mark("ammobase", {5, 6, 7});
    for (const float x : {100.0f, 500.0f, 900.0f}) Mark("fbenter", {x, 300, 40});
    for (const float z : {0.0f, 800.0f, 200.0f}) Mark("spark", {100, 400, z});
    for (const float z : {100.0f, 300.0f}) Mark("sparklnk", {700, 400, z});
    for (const char* name : {"telef3", "geyser2", "geyser2", "geyser5", "geyser6", "gasflame", "Tower", "bonus_ws",
                             "bonus_sh", "bonus_am", "spot"}) {
        Mark(name, {3000, 999, 3000});
    }
    Populate();

    EXPECT_THAT(arena.console.Out(), HasSubstr("3teleports in this level.\n"
                                               "0geysers force 1 in this level.\n2geysers force 2 in this level.\n"
                                               "0geysers force 3 in this level.\n0geysers force 4 in this level.\n"
                                               "1geysers force 5 in this level.\n1flame torcher in this level.\n"));
    EXPECT_EQ(RespawnPoints.size(), 1u);
    EXPECT_EQ(AmmoBasePoint, (Vec3{5, 6, 7}));
    EXPECT_EQ(FuelBasePoint, (Vec3{500, 0, 40}));
    EXPECT_EQ(ShieldBasePoint, (Vec3{400, 0, 300}));
    EXPECT_TRUE(Sprites("fumpla_s").empty()) << "half a teleport is not built";
    EXPECT_TRUE(BlastTarget::All().empty());
    EXPECT_EQ(arena.world->marks[arena.world->marks.Count() - 1].position.y, kGround);
    using enum AITargetKind;
    EXPECT_THAT(opponents.targets, ElementsAre(kGeyser, kGeyser, kGeyser, kFuelBonus, kShieldBonus));

    ASSERT_EQ(PlayerCount, 1);
    EXPECT_EQ(ShipTable[0]->PilotIndex(), 6);
    EXPECT_EQ(ShipTable[0]->Position().z, 2000);
    EXPECT_EQ(ShipTable[0]->LastPlacement().heading, kQuarterTurn);
}

TEST_F(Fixtures, TheSwitchesAndTheNetworkDecideWhatIsBuilt) {
    for (const char* name : {"start", "geyser1", "gasflame", "tower", "bonus_fu", "vehicGC", "flash1"}) {
        Mark(name, {500, kGround, 500});
    }
    const ScopedValue flames{FlameTorchers, true};
    const ScopedValue miniLights{MiniSpotlights, true};
    const ScopedValue marks{MarksLoading, true};
    const auto build = [this](NetRole role, const char* command = "") {
        DeleteAllShips();
        ReleaseAllObjects();
        NetState = role;
        ExecuteCommandLine(command);
        Populate();
        EXPECT_EQ(StartPoints.size(), 1u);
        return std::array<std::size_t, 4>{static_cast<std::size_t>(RemoteObject::Count()), BlastTarget::All().size(),
                                          static_cast<std::size_t>(PlayerCount), Sprites("pflare_s").size()};
    };
    EXPECT_THAT(build(NetRole::kSingle), ElementsAre(3, 1, 1, 1));
    EXPECT_THAT(build(NetRole::kSingle, "qu_flam"), ElementsAre(2, 1, 1, 1));
    EXPECT_THAT(build(NetRole::kClient), ElementsAre(1, 0, 0, 1));
    EXPECT_THAT(build(NetRole::kServer, "qu_minilight"), ElementsAre(1, 0, 1, 0));
    EXPECT_THAT(build(NetRole::kSingle, "mark"), ElementsAre(0, 0, 0, 0));
}

TEST_F(Fixtures, SurplusMarksAreReportedOnceAndLeaveSlotsForThePlayers) {
    AIPlayer = true;
    for (int i = 0; i < 10; ++i) Mark("start", {i * 500.0f, 0, 3000});
    for (int i = 0; i < 9; ++i) Mark("vehicMO", {i * 500.0f, 0, -3000});
    for (int i = 0; i < 202; ++i) Mark("flash2", {0, 0, 0});
    Populate();

    EXPECT_EQ(StartPoints.size(), kMaxStartPoints);
    EXPECT_EQ(Sprites("pflare_s").size(), 200u);
    EXPECT_EQ(PlayerCount, kSlotCount - 1);
    EXPECT_EQ(ShipTable[6], CurrentAIShip);
    EXPECT_EQ(ShipTable[5]->CollisionTag(), 105);
    EXPECT_THAT(arena.console.Err(), testing::ContainsRegex("Too many 'start'.*Too many 'vehicMO'.*Too many 'flash2'"));
    EXPECT_THAT(arena.console.Err(), Not(testing::ContainsRegex("'start'.*'start'")));
}

TEST_F(Fixtures, MarksOffTheGridDoNoHarm) {
    const Vec3 places[] = {
        {5e4f, 77, -5e4f}, {-3e38f, 3e38f, 3e38f}, Vec3::All(std::numeric_limits<float>::quiet_NaN())};
    for (const Vec3& place : places) {
        for (const char* name : {"tower",   "spot",     "gyro",     "lighth",   "flash1",   "light3", "swamp",
                                 "geyser3", "gasflame", "bonus_ss", "ammobase", "speedway", "spark",  "sparklnk",
                                 "telef1",  "telet1",   "key1",     "keydoor1", "vehicGC",  "fbenter"}) {
            Mark(name, place);
        }
    }
    arena.world->marks.Add({});
    OShip& ship = AddShip(0, 500);
    Populate();
    Play(300);
    EXPECT_EQ(arena.world->marks[0].position.y, 77);
    EXPECT_TRUE(ship.IsAlive());
    EXPECT_EQ(ship.Shield(), ship.Ratings().initial.shield);
}

TEST_F(Fixtures, TheOpponentIsChosenByNumber) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"ai_ship 19", 19, "Shapeles ship sucessfully selected.\n"},
        {"ai_ship 05", 5, ""},
        {"ai_ship 21", 5, "Cant select such a ship.\n"},
        {"ai_ship 4294967297", 5, "Cant select such a ship.\n"},
        {"ai_ship", 5, "Ship type not specified.\n"},
    };
    for (const auto& [line, character, answer] : cases) {
        arena.console.Clear();
        ExecuteCommandLine(line);
        EXPECT_EQ(AICharacter, character) << line;
        EXPECT_EQ(arena.console.Out(), answer) << line;
    }
}

// ---- Bonuses and bases

TEST_F(Fixtures, EachBonusGivesItsOwnThing) {
    const std::pair<const char*, const char*> kinds[] = {
        {"bonus_sh", "bons"},   {"bonus_fu", "bonf"},  {"bonus_am", "bona"},  {"bonus_a2", "bonswa"},
        {"bonus_us", "bonswu"}, {"bonus_ss", "bonss"}, {"bonus_rj", "bonrj"}, {"bonus_td", "bontd"},
    };
    for (float x = -4000; const auto& [mark, message] : kinds) Mark(mark, {x += 1000, kGround, 2000});
    Populate();
    OShip& ship = AddShip(0, 500);
    Play(10);
    ship.Stores().SetAmounts({.fuel = 10000, .shield = 10, .primaryAmmo = 1, .secondaryAmmo = 0});
    ship.SetSecondaryLevel(1);

    for (float x = -4000; const auto& [mark, message] : kinds) {
        Move(ship, x += 1000, 2000);
        Play(4);
        EXPECT_EQ(arena.messages.Count(message), 1) << mark;
    }
    EXPECT_EQ(ship.Shield(), 10 + SharedTuning.shieldBonus);
    EXPECT_NEAR(ship.Fuel(), 10000 + SharedTuning.fuelBonus, 5000);
    EXPECT_EQ(ship.PrimaryAmmo(), 1 + SharedTuning.ammoBonus);
    EXPECT_EQ(ship.SecondaryAmmo(), std::min(20.0f, ship.Ratings().maximum.secondaryAmmo));
    EXPECT_EQ(ship.SecondaryLevel(), 2);
    EXPECT_EQ(ship.Bonuses().Active() & 7, 7u);
}

TEST_F(Fixtures, ABonusGoesToTheHighestSlotAndReturnsLater) {
    Mark("bonus_us", {0, kGround, 1000});
    Mark("bonus_am", {0, kGround, 1000});
    Populate();
    OShip& low = AddShip(-300, 1000);
    OShip& high = AddShip(300, 1000);
    LocalPlayerSlot = 1;
    high.SetSecondaryLevel(3);
    const OBonus& upgrade = *BonusList()[0];
    const OBonus& ammunition = *BonusList()[1];

    Play(6);
    EXPECT_TRUE(upgrade.IsActive());
    Play(1);
    EXPECT_FALSE(upgrade.IsActive());
    EXPECT_TRUE(upgrade.Model()->Flags() & RenderFlags::kHiddenInMainView);
    EXPECT_EQ(arena.messages.Count("bonmu"), 1);
    EXPECT_EQ(low.SecondaryLevel(), 1);
    EXPECT_EQ(high.SecondaryLevel(), 3);

    DeleteAllShips();
    Play(36 * 25);
    EXPECT_FALSE(ammunition.IsActive());
    Play(1);
    EXPECT_TRUE(ammunition.IsActive());
    EXPECT_FALSE(upgrade.IsActive());
    Play(108 * 25);
    EXPECT_TRUE(upgrade.IsActive());
}

TEST_F(Fixtures, AClientOnlyMirrorsTheServersBits) {
    Mark("bonus_sh", {0, kGround, 1000});
    Mark("key1", {0, kGround, 1000});
    Mark("keydoor1", {2500, kGround + 150, 2500});
    Mark("telef1", {0, kHover, 1000});
    Mark("telet1", {0, kHover, 3000});
    OShip& ship = AddShip(0, 1000);
    NetState = NetRole::kClient;
    Populate();
    Play(20);
    EXPECT_TRUE(BonusList()[0]->IsActive());
    EXPECT_EQ(DoorList()[0]->Key().Charge(), 0);
    EXPECT_NEAR(ship.Position().z, 1000, 50);

    // The bonus is gone, the key is touched and the door is open.
    RecordedWire::Deliver(MessageType::kRemoteObjectMask, ByteWriter{}.UInt32(0b010).Data(), ServerPlayerId);
    Play(40);
    EXPECT_FALSE(BonusList()[0]->IsActive());
    EXPECT_EQ(arena.messages.Count("opendoor"), 1);
    EXPECT_TRUE(DoorList()[0]->Model()->Flags() & RenderFlags::kHiddenInMainView);

    RecordedWire::Deliver(MessageType::kRemoteObjectMask, ByteWriter{}.UInt32(0b101).Data(), ServerPlayerId);
    Play(1);
    EXPECT_TRUE(BonusList()[0]->IsActive());
    EXPECT_FALSE(DoorList()[0]->Model()->Flags() & RenderFlags::kHiddenInMainView);
}

TEST_P(FixturesAtRate, StationsHoldAndRefillAShip) {
    Mark("ammobase", {0, kHover, 2000});
    Mark("fbenter", {-400, kHover, -2000});
    Mark("fbenter", {400, kHover, -2000});
    Populate();
    OShip& ship = AddShip(400, 2000);
    ship.Stores().SetAmounts({.fuel = 100000, .shield = 100, .primaryAmmo = 0, .secondaryAmmo = 0});

    Play(14);
    EXPECT_EQ(ship.PrimaryAmmo(), 0);
    Play(36);
    EXPECT_EQ(ship.PrimaryAmmo(), 15);
    EXPECT_EQ(ship.SecondaryAmmo(), 3);
    EXPECT_EQ(arena.messages.Count("loadammo"), 1);
    EXPECT_LT(std::abs(ship.Position().x), 250);

    Move(ship, 0, -2000);
    const float fuel = ship.Fuel();
    Play(35);
    EXPECT_NEAR(ship.Fuel() - fuel, 40000, 5000);
    EXPECT_EQ(ship.PrimaryAmmo(), 15);
    EXPECT_EQ(arena.messages.Count("loadfuel"), 1);
}

TEST_F(Fixtures, AShieldBaseRechargesUntilTheShipIsHitOrTheBaseHidden) {
    Mark("spark", {100, kGround + 250, 1500});
    Mark("sparklnk", {900, kGround + 250, 1500});
    OShip& ship = AddShip(500, 1500);
    Play(10);
    Populate();
    ship.Stores().SetAmounts({.fuel = 100000, .shield = 100});

    Play(15);
    EXPECT_EQ(ship.Shield(), 100);
    Play(16);
    EXPECT_EQ(ship.Shield(), 120);
    EXPECT_EQ(arena.messages.Count("loadshield"), 1);

    ship.Damage(10, kNoAttacker);
    Play(40);
    EXPECT_EQ(ship.Shield(), 100);

    arena.world->CellAt(500, 1500).Hide();
    EXPECT_FALSE(ship.Stores().IsInShieldZone());
    EXPECT_TRUE(ship.AddShield(5));
    EXPECT_EQ(ship.Shield(), 105);
}

// ---- What moves ships

TEST_P(FixturesAtRate, ASpeedPadPushesAllButTheOpponent) {
    Mark("speedway", {0, kGround, 1000}, kQuarterTurn);
    Mark("speedway", {0, kGround, -1000}, kQuarterTurn);
    Populate();
    OShip& ship = AddShip(0, 1000);
    CurrentAIShip = &AddShip(0, -1000);
    Play(60);
    EXPECT_GT(ship.Position().x, 1000);
    EXPECT_NEAR(ship.Position().z, 1000, 100);
    EXPECT_NEAR(CurrentAIShip->Position().x, 0, 20);
}

TEST_P(FixturesAtRate, OneGeyserInSightEruptsAndThrowsAShip) {
    Mark("geyser3", {0, kGround, -1000});
    Mark("geyser3", {0, kGround, 1000});
    Mark("gasflame", {0, kGround, 2100});
    Populate();
    OShip& ship = AddShip(100, 1000);
    OShip& inFlame = AddShip(0, 2100);
    const float shield = ship.Shield();
    const OGeyser& behind = *FindAt<OGeyser>(0, -1000);
    const OGeyser& water = *FindAt<OGeyser>(0, 1000);
    const OGeyser& flame = *FindAt<OGeyser>(0, 2100);

    Play(199);
    EXPECT_TRUE(EruptionFree);
    Play(31);
    EXPECT_TRUE(water.IsErupting());
    EXPECT_FALSE(behind.IsErupting() || flame.IsErupting());
    EXPECT_GT(ship.Position().y, kHover + 200);
    EXPECT_NEAR(shield - ship.Shield(), 6 * 30, 15);
    EXPECT_EQ(ship.LastAttacker(), 65536);

    Play(35);
    EXPECT_TRUE(flame.IsErupting());
    EXPECT_EQ(inFlame.Shield(), shield);
}

TEST_P(FixturesAtRate, ADoorStopsAShipUntilItsKeyIsCharged) {
    Mark("key1", {2500, 0, 500});
    Mark("keydoor1", {512, kGround + 150, 1536});
    Mark("key2", {-2500, 0, 500});
    Populate();
    ASSERT_EQ(DoorList().size(), 1u);
    const ODoor& door = *DoorList()[0];
    OShip& ship = AddShip(512, 700);
    const float shield = ship.Shield();

    PilotOf(ship).steering.thrust = 1;
    Play(100);
    EXPECT_LT(ship.Position().z, 1536);
    EXPECT_LT(ship.Shield(), shield);

    PilotOf(ship).steering.thrust = 0;
    Move(ship, 2500, 500);
    Play(14);
    EXPECT_EQ(Sprites("flagr_s").size(), 4u);
    EXPECT_TRUE(door.Model()->Flags() & RenderFlags::kHiddenInMainView);
    Play(40);
    EXPECT_EQ(arena.messages.Count("opendoor"), 1);

    Move(ship, 512, 700);
    PilotOf(ship).steering.thrust = 1;
    Play(70);
    EXPECT_GT(ship.Position().z, 2000);

    PilotOf(ship).steering.thrust = 0;
    Play(165);
    EXPECT_TRUE(door.Key().HoldsDoorOpen());
    Play(10);
    EXPECT_FALSE(door.Model()->Flags() & RenderFlags::kHiddenInMainView);
}

TEST_F(Fixtures, ATeleportMovesLivingShipsAndFlashes) {
    Mark("telef1", {0, kHover, 1000});
    Mark("telet1", {3000, kHover, -2000}, kQuarterTurn);
    OShip& wreck = AddShip(0, 1000);
    Play(10);
    wreck.Explode();
    Populate();
    const ScopedValue fewerSparkles{TeleportSparkles, 4};
    Play(2);
    EXPECT_FALSE(wreck.IsAlive());
    EXPECT_EQ(FlashTint, Vec3Zero);

    OShip& ship = AddShip(100, 1000);
    Play(1);
    EXPECT_EQ(ship.Position().x, 3000);
    EXPECT_EQ(ship.LastPlacement().heading, 0);
    EXPECT_EQ(FlashTint, Vec3::All(96));

    Play(60);
    FlashTint = {};
    Play(1);
    EXPECT_EQ(FlashTint, Vec3Zero);
    const auto sparkles = Sprites("fumpla_s");
    EXPECT_EQ(sparkles.size(), 8u);
    EXPECT_LT(std::ranges::count_if(sparkles, &OSprite::HasEnded), 4);
    for (const OSprite* sparkle : sparkles) EXPECT_NEAR(sparkle->Position().y, kHover + 300, 100);
}

// ---- Towers

TEST_P(FixturesAtRate, ATowerTurnsAndHitsAShipInRange) {
    Mark("tower", {-2000, 0, 500});
    Populate();
    OShip& ship = AddShip(1600, 500);
    const float shield = ship.Shield();
    Play(220);
    EXPECT_EQ(ship.Shield(), shield);

    Move(ship, -500, 500);
    Play(50);
    EXPECT_EQ(ship.Shield(), shield - 80);
    EXPECT_EQ(ship.LastAttacker(), 0x20000);
    EXPECT_GT(ship.Position().x, -450);

    ExecuteCommandLine("tow_fir");
    Play(200);
    EXPECT_EQ(ship.Shield(), shield - 80);
    ExecuteCommandLine("tow_fir");  // the switch outlives the test
}

TEST_F(Fixtures, AnUnseenTowerStandsWhereItWasBuilt) {
    arena.world->CellAt(-2000, 500).Hide();
    Mark("tower", {-2000, 0, 500});
    Populate();
    Play(3);
    EXPECT_EQ(AimTarget::All()[0]->AimNode()->WorldPosition(), (Vec3{-2000, kGround + 280, 500}));
}

TEST_F(Fixtures, ATowerThrowsShipsOffAndFallsToGunfire) {
    ExecuteCommandLine("tow_fir");
    Mark("tower", {512, 0, 1536});
    Populate();
    const WeakObject tower{FindAt<OTower>(512, 1536)};
    OShip& ship = AddShip(512, 700);
    const float shield = ship.Shield();
    PilotOf(ship).steering.thrust = 1;
    Play(80);
    EXPECT_LT(ship.Position().z, 1536);
    EXPECT_LT(ship.Shield(), shield);
    EXPECT_EQ(ship.LastAttacker(), 0x20000);

    PilotOf(ship).steering.thrust = 0;
    Move(ship, 512, 100);
    PilotOf(ship).primary = 1;
    for (int frame = 0; frame < 500 && tower->Energy() >= 0; ++frame) Play(1);
    Play(45);
    EXPECT_TRUE(tower);
    Play(7);
    EXPECT_FALSE(tower);
    EXPECT_TRUE(BlastTarget::All().empty());
    ExecuteCommandLine("tow_fir");
}

// ---- Lights

TEST_F(Fixtures, FlashingLightsTakeTurnsAndStayWithinTheirSequences) {
    Mark("flash1", {0, 0, 0});
    Mark("flash3", {0, 0, 0});
    Mark("bflash3", {0, 0, 0});
    Populate();
    const ScopedValue clock{TickCount, TickCount};  // given back after being set at will
    const auto exposuresAt = [this](std::int32_t tick) {
        TickCount = tick;
        arena.Run(1, 0);
        return std::array{Sprites("pflare_s")[0]->playhead.frame, Sprites("pflare_s")[1]->playhead.frame,
                          Sprites("pflabl_s")[0]->playhead.frame};
    };
    EXPECT_THAT(exposuresAt(2048), ElementsAre(5, 0, 0));
    EXPECT_THAT(exposuresAt(3 * 4096 - 1), ElementsAre(0, 10, 2));
    EXPECT_THAT(exposuresAt(0x7FFF0000 + 2048), ElementsAre(5, 0, 0));
}

TEST_F(Fixtures, ALighthouseHasItsLandsLookAndTurnsOnlyInView) {
    CurrentStage = 12;
    Mark("lighth", {500, 900, 500});
    Populate();
    const OObject& lighthouse = *FindAt<OObject>(500, 500);
    EXPECT_EQ(lighthouse.Mesh()->Name().View(), "Phare2");
    EXPECT_EQ(lighthouse.Position().y, 900);

    const BinAngle start = lighthouse.Model()->Angles().y;
    Play(10);
    arena.world->CellAt(500, 500).Hide();
    Play(10);
    EXPECT_EQ(static_cast<BinAngle>(lighthouse.Model()->Angles().y - start), 2680);
}

}  // namespace
