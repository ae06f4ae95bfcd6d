// Network games on loopback, in real time. This process is one of the computers, usually the server, which can put any
// ship anywhere; the others are real programs. Everything waits for what it expects, so a slow machine is only slower.

#include <arpa/inet.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>
#include <list>
#include <map>
#include <optional>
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
#include "support/vanishing_caller.h"
#include "vehicles/players/roster.h"
#include "vehicles/ship/placement.h"
#include "world/mark.h"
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

// Callers that connect and vanish by the thousand: from another address, connecting again as soon as they are
// welcomed, they kept the server's game too busy to send a newcomer its world; from sixty-four addresses, each connect
// from a fresh port, they pushed a joiner out before its answer to the welcome arrived; and on the players' own address
// and on sixty-four others, acknowledging their welcome before they vanished, they pushed it out while its world
// loaded.
TEST_F(Network, APlayerGetsInWhileCallersComeAndVanishByTheThousand) {
    Host("game_ds", kWorldWithTeleports);
    const ENetAddress server{htonl(INADDR_LOOPBACK), static_cast<enet_uint16>(PrivatePortBase())};
    struct Crowd {
        int sockets;
        std::uint32_t first;
        int addresses;
        Vanishing vanishing;
    };
    constexpr std::uint32_t kPlayers = 0x7F000001, kOthers = 0x7F000002;
    for (const auto& [sockets, first, addresses, vanishing] :
         {Crowd{8, kOthers, 1, Vanishing::kSameSocket}, Crowd{64, kOthers, 64, Vanishing::kFreshPort},
          Crowd{8, kPlayers, 1, Vanishing::kAcknowledged}, Crowd{64, kOthers, 64, Vanishing::kAcknowledged}}) {
        SCOPED_TRACE(testing::Message() << sockets << " on " << addresses << " from " << std::hex << first << ", "
                                        << static_cast<int>(vanishing));
        const auto from = [first, addresses](int i) { return htonl(first + i % addresses); };
        const VanishingCrowd crowd{sockets, from, server, host::ConnectionTag(NetworkSession::kApplication), vanishing};
        ASSERT_TRUE(Until([&] { return crowd.Connections() >= 1000; }));

        const OtherComputer& player = Join(static_cast<int>(others.size()) + 1);
        const long comeBefore = crowd.Connections();
        const std::uint64_t end = host::real_clock::Microseconds() + 30'000'000;
        Until([&] { return player.State().LocalShip() || host::real_clock::Microseconds() > end; });
        EXPECT_TRUE(player.State().LocalShip());
        EXPECT_FALSE(player.HasSaid("Serveur lost.")) << player.Out();
        EXPECT_GT(crowd.Connections(), comeBefore) << "the callers were still coming";
    }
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

// A program that joins the game's session and never enters, unless it says so.
class Stranger : public PComPort {
public:
    Stranger() : PComPort(NetworkSession::kApplication) {
        SelectProvider(0);
        for (int attempt = 0; attempt < 100 && SessionCount() == 0; ++attempt) EnumSessions(100);
        JoinSession(0);
    }

    void Tell(MessageType type, const ByteWriter& payload = {}) {
        Send(kAllPlayers, ByteWriter{}.Write(type).Bytes(payload.Data()).Data());
    }
};

// Anyone who can reach the port can be let in; only those who play may end the game for everyone.
TEST_F(Network, OnlyThosePlayingEndTheGameForAll) {
    Host("game_ds", "LEVEL1");
    OtherComputer& player = Join(1);
    ASSERT_TRUE(AllAgreeOn(1));
    {
        Stranger stranger;
        ASSERT_TRUE(stranger.IsOpen());
        stranger.Tell(MessageType::kQuitGame);
        ASSERT_TRUE(Until([&] { return !running || console.Err().find("Quit from a player") != std::string::npos; }));
    }
    const std::uint64_t end = host::real_clock::Microseconds() + 2'000'000;
    Until([&] { return !running || player.ExitCode() || host::real_clock::Microseconds() > end; });
    EXPECT_TRUE(running);
    EXPECT_FALSE(player.ExitCode());
    EXPECT_TRUE(player.State().LocalShip());
}

// A player who sends whatever it likes, to everyone.
class Intruder : public Stranger {
public:
    Intruder() { Tell(MessageType::kPlayerName, ByteWriter{}.Int32(9).Text("P9").Zeros(250)); }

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

// ---- Placements, pick-ups and boosts over a line that loses three datagrams in ten

// By slot, and by the ShipFlag or ShipEvent bit of the news; teleports and respawns are both placements.
using NewsCounts = std::map<std::pair<int, std::uint32_t>, int>;

constexpr std::uint32_t kPickUps[] = {ShipEvent::kFuel, ShipEvent::kShield, ShipEvent::kPrimaryAmmo};
constexpr std::uint32_t kNewsKinds[] = {ShipFlag::kPlaced, ShipFlag::kBoosted, kPickUps[0], kPickUps[1], kPickUps[2]};

// A client that speaks the protocol itself: it answers each state that it gets, takes the news of each number once and
// counts it, and stands where it was last placed. It tells of its boost until its news holds it, but no longer than
// its own boost would last, which starts before the server's.
class NewsListener : public PComPort {
public:
    NewsListener(int port, int pilot) : PComPort(NetworkSession::kApplication) {
        UsePrivateNetwork(port);
        SelectProvider(0);
        // A search on the line takes its delay twice.
        for (int attempt = 0; attempt < 30 && SessionCount() == 0; ++attempt) EnumSessions(500);
        UsePrivateNetwork();
        JoinSession(0);
        Tell(MessageType::kPlayerName, ByteWriter{}.Int32(pilot).Text(Format("P%d", pilot).View()).Zeros(250));
    }

    void Poll() {
        while (HasPacket()) {
            if (const auto message = Receive()) Take(message->bytes);
        }
    }

    void Boost() { boostAsked_ = host::real_clock::Microseconds(); }
    bool IsBoosting() const {
        return boostAsked_ && host::real_clock::Microseconds() - *boostAsked_ < kBoostTellingMicroseconds;
    }

    int slot = kNoSlot;
    std::uint8_t number = 0;  // of the last news taken
    NewsCounts heard;

private:
    static constexpr std::uint64_t kBoostTellingMicroseconds = 5'000'000;  // a boost lasts 150 frames of 40 ms

    void Tell(MessageType type, const ByteWriter& payload) {
        Send(host::kHostId, ByteWriter{}.Write(type).Bytes(payload.Data()).Data());
    }

    void Take(ByteSpan message) {
        ByteReader in{message};
        const auto type = in.Read<MessageType>();
        if (type == MessageType::kOwnPlayerId) ownId_ = in.Int32();
        if (type == MessageType::kPlayerEnter) {
            const int entered = in.Int32();
            in.Skip(4);
            if (in.Int32() == ownId_ && in.Ok()) slot = entered;
        }
        if (type == MessageType::kPlayerState && slot != kNoSlot) TakeState(in);
    }

    void Count(int about, std::uint32_t flags) {
        for (const std::uint32_t kind : kNewsKinds) heard[{about, kind}] += (flags & kind) != 0;
    }

    void TakeState(ByteReader& in) {
        in.Skip(24);
        const std::uint32_t own = in.UInt32();
        in.Skip(1);
        const int records = in.UInt8();
        const std::uint8_t told = in.UInt8();
        in.Skip(5);
        const Vec3 placedAt = in.FiniteVec3();
        if (told == 0 || std::exchange(number, told) != told) {
            Count(slot, own);
            if (own & ShipFlag::kBoosted) boostAsked_.reset();
            for (int record = 0; record < records; ++record) {
                const int about = in.Int32();
                in.Skip(32);
                Count(about, in.UInt32());
                in.Skip(4);
            }
        }
        ASSERT_TRUE(in.Ok());
        const std::uint32_t flags = (IsBoosting() ? ShipFlag::kBoosted : 0) | number;
        Tell(MessageType::kShipState, ByteWriter{}.Int32(slot).Vector(placedAt).Rotation({}).Float(0).UInt32(flags));
    }

    NetPlayerId ownId_ = kNoPlayerId;
    std::optional<std::uint64_t> boostAsked_;
};

// Places on the ground far from every mark, bonus, start point and from each other, where a ship picks nothing up,
// arrives by no pad and is in nobody's way.
std::vector<Vec3> QuietSpots(std::size_t count) {
    constexpr float kApart = 1200;
    constexpr float kStep = 400;
    std::vector<Vec3> spots;
    const auto isFar = [&](const Vec3& at) {
        return [&](const Vec3& other) { return FlatLength(other - at) > kApart; };
    };
    const auto isQuiet = [&](const Vec3& at) {
        return GameWorld->IsInBounds(at) && std::ranges::all_of(spots, isFar(at)) &&
               std::ranges::all_of(GameWorld->marks, isFar(at), &MarkPlacement::position) &&
               std::ranges::all_of(BonusList(), isFar(at), &OBonus::Position) &&
               std::ranges::all_of(StartPoints, isFar(at), &Placement::position) &&
               std::ranges::all_of(RespawnPoints, isFar(at), &Placement::position);
    };
    for (float x = -kStep * 100; x <= kStep * 100 && spots.size() < count; x += kStep) {
        for (float z = -kStep * 100; z <= kStep * 100 && spots.size() < count; z += kStep) {
            Vec3 at{x, 0, z};
            if (!GameWorld->IsInBounds(at)) continue;
            at.y = GameWorld->AltitudeAt(at);
            if (isQuiet(at)) spots.push_back(at);
        }
    }
    return spots;
}

// The server tells its two clients of every placement, pick-up and boost of every ship, their own and its own, each
// number until it is given back, over a line that loses three datagrams in ten either way. Two of a kind for one ship
// before the first was told would be told as one, so each waits until both clients have heard the last.
// SKORV_NEWS_SECONDS sets for how long news is made.
TEST_F(Network, OverALineThatLosesThirtyPercentEveryPlacementPickUpAndBoostReachesEveryClient) {
    const char* const setting = std::getenv("SKORV_NEWS_SECONDS");
    const double seconds = setting ? std::atof(setting) : 15;
    PlayerName = "P1";
    Host("game_s", "LEVEL1");
    ExecuteCommandLine("tow_fir");  // so that no tower kills a ship that the test did not
    const int relayPort = PrivatePortBase() + host::kSessionPorts;
    const BadLine line{relayPort, PrivatePortBase(), {.loss = 0.3}};
    NewsListener listeners[] = {{relayPort, 2}, {relayPort, 3}};
    const auto poll = [&] {
        for (NewsListener& listener : listeners) listener.Poll();
    };
    ASSERT_TRUE(Until([&] {
        poll();
        return PlayerCount == 3 &&
               std::ranges::all_of(listeners, [](const NewsListener& l) { return l.slot != kNoSlot; });
    }));
    const std::vector<Vec3> spots = QuietSpots(2 * PlayerCount);
    ASSERT_EQ(spots.size(), 2u * PlayerCount);
    for (int slot = 0; slot < PlayerCount; ++slot)
        ShipInSlot(slot)->PlaceAtStartPoint({spots[slot]}, Arrival::kTeleport);

    // Once nothing waits for a client or is on its way to it, and it has taken the last news, what it hears happens
    // from then on.
    const auto isUpToDate = [](const NewsListener& listener) {
        const ShipSignals& own = ShipInSlot(listener.slot)->Signals();
        const auto isTold = [](std::uint32_t events, std::uint32_t flags) {
            return events == 0 && !(flags & ShipFlag::kHappened);
        };
        return own.toldNews == own.heardNews && listener.number == own.toldNews && isTold(own.ownEvents, own.flags) &&
               std::ranges::all_of(ShipsInArena(), [&](OShip* ship) {
                   const ShipSignals::Destination& waiting = ship->Signals().destinations[listener.slot];
                   return ship->Slot() == listener.slot || isTold(waiting.events, waiting.flags);
               });
    };
    ASSERT_TRUE(Until([&] {
        poll();
        return std::ranges::all_of(listeners, isUpToDate);
    }));
    for (NewsListener& listener : listeners) listener.heard.clear();

    NewsCounts sent;
    std::array<int, 2> boostsAsked{};
    std::array<Placement, kSlotCount> placedAt;
    std::array<bool, kSlotCount> alive{}, boosted{};
    const auto watch = [&] {
        poll();
        for (OShip* ship : ShipsInArena()) {
            const int slot = ship->Slot();
            const Placement& placement = ship->LastPlacement();
            const bool moved =
                placement.position != placedAt[slot].position || placement.heading != placedAt[slot].heading;
            sent[{slot, ShipFlag::kPlaced}] += moved || (ship->IsAlive() && !alive[slot]);
            sent[{slot, ShipFlag::kBoosted}] += ship->Weapons().IsBoosted() && !boosted[slot];
            placedAt[slot] = placement;
            alive[slot] = ship->IsAlive();
            boosted[slot] = ship->Weapons().IsBoosted();
        }
    };
    watch();
    sent.clear();
    const auto isHeard = [&](int slot, std::uint32_t kind) {
        return std::ranges::all_of(listeners, [&](NewsListener& listener) {
            return listener.heard[{slot, kind}] == sent[{slot, kind}];
        });
    };
    // A respawn goes to a start point, where it would kill a ship that had come back there before.
    const auto mayKill = [&] {
        return std::ranges::all_of(ShipsInArena(), [&](const OShip* ship) {
            return ship->IsAlive() && std::ranges::count(spots, ship->LastPlacement().position) == 1;
        });
    };

    // Each ship goes through these in turn, passing over what may not be done yet.
    enum class Act { kTeleport, kKill, kPickUp, kBoost };
    constexpr std::pair<Act, std::uint32_t> kActs[] = {
        {Act::kTeleport, 0},
        {Act::kPickUp, kPickUps[0]},
        {Act::kBoost, 0},
        {Act::kKill, 0},
        {Act::kTeleport, 0},
        {Act::kPickUp, kPickUps[1]},
        {Act::kPickUp, kPickUps[2]},
    };
    const auto tryAct = [&](OShip& ship, Act what, std::uint32_t pickUp) {
        const int slot = ship.Slot();
        NewsListener* const client = slot == 0 ? nullptr : &*std::ranges::find(listeners, slot, &NewsListener::slot);
        if (what == Act::kTeleport && isHeard(slot, ShipFlag::kPlaced)) {
            const Vec3& other =
                spots[2 * slot] == ship.LastPlacement().position ? spots[2 * slot + 1] : spots[2 * slot];
            ship.PlaceAtStartPoint({other}, Arrival::kTeleport);
        } else if (what == Act::kKill && client && isHeard(slot, ShipFlag::kPlaced) && mayKill()) {
            ship.Damage(1e6f, 0);
        } else if (what == Act::kPickUp && isHeard(slot, pickUp)) {
            ship.Bonuses().Raise(pickUp);
            ++sent[{slot, pickUp}];
        } else if (what == Act::kBoost && isHeard(slot, ShipFlag::kBoosted) && !ship.Weapons().IsBoosted() && !client) {
            ship.Weapons().StartBoost();
            ship.Signals().PostFlags(ShipFlag::kBoosted);
        } else if (what == Act::kBoost && isHeard(slot, ShipFlag::kBoosted) && !ship.Weapons().IsBoosted() &&
                   !client->IsBoosting()) {
            client->Boost();
            ++boostsAsked[client - listeners];
        } else {
            return false;
        }
        return true;
    };
    std::array<std::size_t, kSlotCount> nextAct{};
    const auto act = [&](int slot) {
        OShip& ship = *ShipInSlot(slot);
        for (std::size_t tried = 0; tried < std::size(kActs) && ship.IsAlive(); ++tried) {
            const auto [what, pickUp] = kActs[nextAct[slot]++ % std::size(kActs)];
            if (tryAct(ship, what, pickUp)) return;
        }
    };

    constexpr int kTurnsBetweenActs = 6;
    const std::uint64_t end = host::real_clock::Microseconds() + static_cast<std::uint64_t>(seconds * 1e6);
    for (int turn = 0; host::real_clock::Microseconds() < end; ++turn) {
        ASSERT_TRUE(Turn());
        watch();
        if (turn % kTurnsBetweenActs == 0) act(turn / kTurnsBetweenActs % PlayerCount);
    }
    const bool allHeard = Until([&] {
        watch();
        return std::ranges::all_of(sent,
                                   [&](const auto& item) { return isHeard(item.first.first, item.first.second); });
    });

    constexpr std::string_view kKindNames[] = {"placements", "boosts", "fuel", "shield", "ammunition"};
    std::cout << "In " << seconds << " s, with " << line.Dropped() << " datagrams lost, sent and heard by each client:";
    for (std::size_t kind = 0; kind < std::size(kNewsKinds); ++kind) {
        const auto total = [&](NewsCounts& counts) {
            int sum = 0;
            for (int slot = 0; slot < PlayerCount; ++slot) sum += counts[{slot, kNewsKinds[kind]}];
            return sum;
        };
        std::cout << " " << kKindNames[kind] << " " << total(sent);
        for (NewsListener& listener : listeners) std::cout << " " << total(listener.heard);
        std::cout << ",";
    }
    std::cout << " boosts asked by the clients " << boostsAsked[0] << " and " << boostsAsked[1] << ", started for them "
              << sent[{listeners[0].slot, ShipFlag::kBoosted}] << " and "
              << sent[{listeners[1].slot, ShipFlag::kBoosted}] << "\n";

    EXPECT_TRUE(allHeard);
    for (NewsListener& listener : listeners) {
        std::erase_if(listener.heard, [](const auto& item) { return item.second == 0; });
        std::erase_if(sent, [](const auto& item) { return item.second == 0; });
        EXPECT_EQ(listener.heard, sent) << listener.slot;
    }
    for (int slot = 0; slot < PlayerCount; ++slot) {
        for (const std::uint32_t kind : kNewsKinds) EXPECT_GT((sent[{slot, kind}]), 0) << slot << " " << kind;
    }
}

}  // namespace
