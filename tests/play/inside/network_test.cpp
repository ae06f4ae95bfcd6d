// Network games on loopback, in real time. This process is one of the computers, usually the server, which can put any
// ship anywhere; the others are real programs. Everything waits for what it expects, so a slow machine is only slower.

#include <gmock/gmock.h>

#include <list>
#include <random>

#include "arena/bearings.h"
#include "arena/fixtures/bonus.h"
#include "arena/fixtures/door.h"
#include "drive/game_state.h"
#include "game/net/network_session.h"
#include "host/clock/real_clock.h"
#include "host/scripted/simulated_clock.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "support/bad_line.h"
#include "support/other_computer.h"
#include "support/running_game.h"
#include "vehicles/players/roster.h"
#include "world/world.h"

namespace {

using testing::HasSubstr;

constexpr const char* kWorldWithTeleports = "LEVEL3";
constexpr const char* kWorldWithDoors = "LEVEL5";

struct RealTime {
    RealTime() {
        host::scripted::UseRealClock();
        UsePrivateNetwork();
    }
    ~RealTime() { host::scripted::UseSimulatedClock(); }
};

class Network : public testing::Test, RealTime, public RunningGame {
protected:
    Network() { drawEvery = 10; }

    void TearDown() override {
        if (!HasFailure()) return;
        std::cout << DescribeGame().View() << "\n" << console.Err();
        for (const OtherComputer& other : others) std::cout << other.State().text << "\n" << other.Err();
    }

    bool Until(auto reached) {
        constexpr std::uint64_t kPatienceMicroseconds = 120'000'000;
        const std::uint64_t end = host::real_clock::Microseconds() + kPatienceMicroseconds;
        while (host::real_clock::Microseconds() < end) {
            if (!Turn()) running = false;
            for (OtherComputer& other : others) other.Poll();
            if (reached()) return true;
        }
        return false;
    }

    void Host(const char* command, const char* world) {
        SearchMilliseconds = 0;
        ExecuteCommandLine(Format("%s %s", command, world));
        console.Clear();
    }

    // Its player is named after its pilot's number.
    OtherComputer& Join(int pilot, const char* game = "skorv", int portBase = PrivatePortBase()) {
        OtherComputer& other = others.emplace_back(game, portBase);
        other.Do(Format("console name P%d\nconsole ship %d\nconsole game_c", pilot, pilot).CStr());
        return other;
    }

    static OShip* ShipOf(int pilot) {
        const ShipsInArena ships;
        const auto ship = std::ranges::find(ships, Format("P%d", pilot), &OShip::Name);
        return ship == ships.end() ? nullptr : *ship;
    }

    static Vec3 MarkAt(std::string_view name) {
        return std::ranges::find_if(GameWorld->marks, [&](const auto& at) { return at.mark->Name() == name; })
            ->position;
    }

    static bool AreAlike(const GameState::Ship& a, const GameState::Ship& b) {
        constexpr int kTolerance = 20;
        return a.pilot == b.pilot && a.frags == b.frags && a.life == 0 && b.life == 0 &&
               std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) < kTolerance;
    }

    // Waits until every computer has a ship of its own, and they all see the same ships, alive, and the same fixtures.
    bool AllAgreeOn(std::size_t shipCount) {
        return Until([&] {
            const GameState here{DescribeGame().CStr()};
            return here.ships.size() == shipCount && std::ranges::all_of(others, [&](const OtherComputer& other) {
                       const GameState& there = other.State();
                       return there.LocalShip() && std::ranges::equal(here.ships, there.ships, AreAlike) &&
                              here.Fixtures() == there.Fixtures();
                   });
        });
    }

    bool AllSee(auto seen) {
        return Until([&] { return std::ranges::all_of(others, seen, &OtherComputer::State); });
    }

    void Drive(OtherComputer& driver, const OShip& ship) {
        const Vec3 start = ship.Position();
        driver.Do("down Up");
        ASSERT_TRUE(Until([&] { return Distance(ship.Position(), start) > 200; }));
        driver.Do("up Up");
    }

    void Kill(OShip& victim, const OShip& killer) {
        ASSERT_TRUE(Until([&] { return victim.IsAlive(); }));
        victim.Damage(1e6f, killer.Slot());
        ASSERT_TRUE(Until([&] { return !victim.IsAlive(); }));
        ASSERT_TRUE(Until([&] { return victim.IsAlive(); }));
    }

    // The last to join is told that the game is full, and goes back to the menu without waiting for a world.
    void TurnedAway(OtherComputer& late) {
        ASSERT_TRUE(Until([&] { return !console.Err().empty() && late.State().InMainMenu(); }));
        EXPECT_EQ(console.Err(), "A player was turned away: the game is full.\n");
        EXPECT_TRUE(late.HasSaid(Format("Server : '' %s '' full.\n", ServerName.CStr()).View()));
        EXPECT_FALSE(late.HasSaid("Serveur lost.")) << late.Out();
        late.Do("console quit");
        ASSERT_TRUE(Until([&] { return late.ExitCode() == 0; }));
        others.pop_back();
    }

    // Once there it must stay, whatever its computer had to say before it heard of the move. How far it drifts on its
    // own in a number of turns depends on how long the turns take, so the bound is half the way back.
    void Teleport(OShip& ship) {
        const Vec3 before = ship.Position();
        const auto fromExit = [&] { return FlatLength(ship.Position() - MarkAt("telet1")); };
        const float halfWayBack = FlatLength(before - MarkAt("telet1")) / 2;
        ship.PlaceAtStartPoint({MarkAt("telef1")}, Arrival::kTeleport);
        ASSERT_TRUE(Until([&] { return fromExit() < 100; }));
        int turns = 0;
        Until([&] { return fromExit() > halfWayBack || ++turns > 40; });
        EXPECT_LT(fromExit(), halfWayBack);
    }

    std::list<OtherComputer> others;
    bool running = true;
};

TEST_F(Network, ADedicatedServerPlaysWithEightTurnsANinthAwayAndEndsWithAll) {
    Host("game_ds", kWorldWithTeleports);
    for (int pilot = 1; pilot <= kSlotCount; ++pilot) Join(pilot, pilot % 2 ? "skorv" : "skorv2");
    ASSERT_TRUE(AllAgreeOn(kSlotCount));
    for (int pilot = 1; const OtherComputer& other : others) {
        ASSERT_TRUE(ShipOf(pilot));
        EXPECT_EQ(ShipOf(pilot)->PilotIndex() + 1, pilot);
        EXPECT_EQ(other.State().LocalShip()->pilot, pilot++);
    }

    OtherComputer& ninth = Join(9);
    Drive(others.front(), *ShipOf(1));
    Teleport(*ShipOf(2));
    ShipOf(3)->Damage(1e6f, ShipOf(3)->Slot());  // nobody's score goes below 0, even where none is shown
    Kill(*ShipOf(4), *ShipOf(3));
    EXPECT_GE(SlotFrags[ShipOf(3)->Slot()], 1);

    TurnedAway(ninth);
    ASSERT_TRUE(AllAgreeOn(kSlotCount));

    others.front().Do("console quit_all");
    EXPECT_TRUE(Until([&] { return !running; }));
    for (OtherComputer& other : others) EXPECT_TRUE(Until([&] { return other.ExitCode() == 0; }));
}

// The server's own player is one of the eight, so the eighth client finds the game full.
TEST_F(Network, AServerWithSevenClientsTurnsTheEighthAwayAndAllPlayOn) {
    PlayerName = "P1";
    Host("game_s", kWorldWithTeleports);
    for (int pilot = 2; pilot <= kSlotCount; ++pilot) Join(pilot, pilot % 2 ? "skorv" : "skorv2");
    ASSERT_TRUE(AllAgreeOn(kSlotCount));

    TurnedAway(Join(9));

    Drive(others.back(), *ShipOf(kSlotCount));
    Kill(*ShipOf(2), *LocalShip());
    ASSERT_TRUE(AllAgreeOn(kSlotCount));
    EXPECT_GE(SlotFrags[LocalPlayerSlot], 1);
}

TEST_F(Network, TheRestPlayOnWhilePlayersLeaveVanishAndComeBack) {
    PlayerName = "P1";
    Host("game_s", kWorldWithDoors);
    OtherComputer& leaver = Join(2);
    OtherComputer& stayer = Join(3);
    Join(4);
    ASSERT_TRUE(AllAgreeOn(4));
    others.pop_back();

    leaver.Do("tap F10");
    ASSERT_TRUE(Until([&] { return leaver.State().InMainMenu() && !ShipOf(2); }));
    leaver.Do("console game_c");

    OShip& ship = *ShipOf(3);
    ship.PlaceAtStartPoint({MarkAt("key6")}, Arrival::kTeleport);
    ASSERT_TRUE(AllSee([](const GameState& state) { return state.Has(R"("doors":"-+")"); }));
    const OBonus& bonus = **std::ranges::find(BonusList(), BonusType::kSuperShield, &OBonus::Type);
    ship.PlaceAtStartPoint({bonus.Position()}, Arrival::kTeleport);
    ASSERT_TRUE(AllSee([](const GameState& state) { return state.Fixtures().find('-') < state.Fixtures().find(','); }));
    Kill(*LocalShip(), ship);

    ASSERT_TRUE(Until([] { return ShipOf(2) && !ShipOf(4); }));
    Drive(stayer, ship);
    ASSERT_TRUE(AllAgreeOn(3));
    EXPECT_GE(stayer.State().LocalShip()->frags, 1);
    EXPECT_EQ(console.Err(), "");
}

TEST_F(Network, AClientWhoseServerVanishesReturnsToTheMenu) {
    OtherComputer& server = others.emplace_back("skorv2");
    server.Do("console game_s LEVEL1");
    ASSERT_TRUE(Until([&] { return server.State().LocalShip(); }));
    SearchMilliseconds = 200;
    PlayerName = {};
    ASSERT_TRUE(Until([] { return ExecuteCommandLine("game_c"), IsClient(); }));
    ASSERT_TRUE(AllAgreeOn(2));
    EXPECT_EQ(PlayerName, "Mr.Unknown");

    server.Kill();
    ASSERT_TRUE(Until([] { return MenuPage == MenuPageId::kMain; }));
    EXPECT_THAT(console.Out(), HasSubstr("Serveur lost.\n"));
}

TEST_F(Network, PlayHoldsOverASlowLineThatLosesPackets) {
    Host("game_ds", kWorldWithTeleports);
    const int relayPort = PrivatePortBase() + host::kSessionPorts;
    const BadLine line{relayPort, PrivatePortBase()};
    OtherComputer& driver = Join(1, "skorv", relayPort);
    Join(2, "skorv", relayPort);
    ASSERT_TRUE(AllAgreeOn(2));

    Teleport(*ShipOf(1));
    Drive(driver, *ShipOf(1));
    Kill(*ShipOf(2), *ShipOf(1));
    ASSERT_TRUE(AllAgreeOn(2));
    EXPECT_GE(driver.State().LocalShip()->frags, 1);
    EXPECT_GT(line.Dropped(), 0);
}

constexpr Vec3 kFarAbove{0, 3000, 0};

// A player who sends whatever it likes, to everyone.
class Intruder : public PComPort {
public:
    Intruder() : PComPort(NetworkSession::kApplication) {
        SelectProvider(0);
        for (int attempt = 0; attempt < 100 && SessionCount() == 0; ++attempt) EnumSessions(100);
        JoinSession(0);
        Tell(MessageType::kPlayerName, ByteWriter{}.Int32(9).Text("P9").Zeros(250));
    }

    void Tell(MessageType type, const ByteWriter& payload) {
        Send(kAllPlayers, ByteWriter{}.Write(type).Bytes(payload.Data()).Data());
    }

    void Claim(int slot, const Vec3& position, const Quaternion& orientation, float aim = 0, std::uint32_t flags = 0) {
        Tell(MessageType::kShipState,
             ByteWriter{}.Int32(slot).Vector(position).Rotation(orientation).Float(aim).UInt32(flags));
    }

    // Every type but the one that any player may use to end the game, cut short and filled with awkward words.
    void Babble() {
        constexpr std::uint32_t kWords[] = {0, 1, 2, 8, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7F7FFFFF, 0x447A0000};
        for (std::uint32_t type = 0; type <= kMessageTypeCount; ++type) {
            if (MessageType{type} == MessageType::kQuitGame) continue;
            ByteWriter message;
            message.UInt32(type);
            if (MessageType{type} == MessageType::kShipState) message.Int32(random_() % 2);  // the others' slots
            for (int word = 0; word < 12; ++word) message.UInt32(kWords[random_() % std::size(kWords)]);
            Send(kAllPlayers, message.Data());
            Send(kAllPlayers, ByteSpan{message.Data()}.first(random_() % message.Size()));
        }
    }

    // Well-formed messages that would do harm if they were believed.
    void Forge(const OShip& victim) {
        using enum MessageType;
        const Vec3 beside = victim.Position() + Vec3{200, 0, 0};
        Claim(victim.Slot(), victim.Position() + kFarAbove, {});
        Tell(kPlayerLeave, ByteWriter{}.Int32(victim.Slot()));
        Tell(kKill, ByteWriter{}.Int32(0).Int32(victim.Slot()));
        Tell(kEnterWorld, ByteWriter{}.Bytes(AsBytes("LEVEL2")));
        Tell(kRemoteObjectMask, ByteWriter{}.Zeros(40));
        Tell(kSpawnShockwave, ByteWriter{}.Vector(beside).Int32(-1).Int32(32).Int32(6400).Vector({1, 0, 200}).Int32(0));
        Tell(kSpawnElectricWave, ByteWriter{}.Vector(beside).Int32(32).Int32(6400).Vector({1, 0, 200}).Float(1));
    }

private:
    std::mt19937 random_;
};

TEST_F(Network, AHostileClientCrashesNobodyAndMovesNoOtherShip) {
    PlayerName = "P1";
    Host("game_s", "LEVEL1");
    Join(2);
    ASSERT_TRUE(AllAgreeOn(2));
    auto intruder = std::make_optional<Intruder>();
    ASSERT_TRUE(AllAgreeOn(3));
    const GameState before{DescribeGame().CStr()};
    const auto othersAreUntouched = [&] {
        return std::ranges::all_of(std::array{0, 1}, [&](int slot) {
            constexpr float kIdleDrift = 500;
            const GameState::Ship& was = before.ships[slot];
            const OShip& ship = *ShipInSlot(slot);
            const Vec3 wasAt{static_cast<float>(was.x), static_cast<float>(was.y), static_cast<float>(was.z)};
            return ship.Shield() == was.shield && Distance(ship.Position(), wasAt) < kIdleDrift;
        });
    };

    int turns = 0;
    Until([&] {
        intruder->Babble();
        intruder->Forge(*ShipOf(1 + turns % 2));
        return ++turns == 30 || !othersAreUntouched();
    });

    // Once its own ship is seen to rise, everything before has arrived.
    const Vec3 aloft = ShipOf(9)->Position() + kFarAbove;
    intruder->Claim(ShipOf(9)->Slot(), aloft, {});
    ASSERT_TRUE(Until([&] { return Distance(ShipOf(9)->Position(), aloft) < 100 || !othersAreUntouched(); }));
    ASSERT_TRUE(othersAreUntouched());
    ASSERT_TRUE(AllAgreeOn(3));

    // Its own ship is its to wreck, with every gun firing.
    drawEvery = 2;
    for (const float wild : {1e4f, 1e9f, -1e19f, 3e38f, 1e-40f}) {
        turns = 0;
        Until([&] {
            const Vec3 position = turns < 15 ? LocalShip()->Position() + Vec3{600, 0, 0} : Vec3::All(wild);
            intruder->Claim(ShipOf(9)->Slot(), position, {wild, 0, wild, 1}, wild, ~0u);
            return ++turns == 25;
        });
    }
    intruder.reset();
    EXPECT_TRUE(AllAgreeOn(2));
}

}  // namespace
