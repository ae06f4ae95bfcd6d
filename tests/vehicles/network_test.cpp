#include <gmock/gmock.h>

#include <limits>
#include <map>
#include <random>

#include "arena/bearings.h"
#include "host/clock/clock.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "support/recorded_wire.h"
#include "support/ship_arena.h"
#include "vehicles/controls/human_controls.h"
#include "vehicles/players/join_messages.h"
#include "vehicles/players/state_messages.h"

namespace {

using enum MessageType;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::IsEmpty;
using Sent = RecordedWire::Sent;

constexpr NetPlayerId kAnn = 20;
constexpr NetPlayerId kBob = 30;
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

auto Is(MessageType type, NetPlayerId target) { return AllOf(Field(&Sent::type, type), Field(&Sent::target, target)); }

std::uint32_t WordAt(const Sent& message, std::size_t offset) {
    ByteReader in{message.payload};
    in.Seek(offset);
    return in.UInt32();
}

// The host in slot 0, Ann in slot 1 and Bob in slot 2.
struct Server : testing::Test {
    Server() {
        NetState = NetRole::kServer;
        StartPoints =
            RespawnPoints = {{{-2000, 200, 0}}, {{-1000, 200, 0}, -kQuarterTurn}, {{1000, 200, 0}}, {{2000, 200, 0}}};
        // The points are taken in turn, also by earlier tests: go round to where a program starts.
        while (NextPlacement(PointKind::kStart).position != StartPoints.front().position) {
        }
        PlayerEntering(AddPlayer(kLocalPlayerId), "Host", kMediumCharacter);
        Join(kAnn, "Ann");
        joinOfBob = Join(kBob, "");
        arena.Settle();
        Exchange(kAnn);
        Exchange(kBob);
    }

    std::vector<Sent> Join(NetPlayerId id, std::string_view name, int character = kFastCharacter) {
        if (!FindPlayer(id)) AddPlayer(id);
        wire.Take();
        RecordedWire::Deliver(kPlayerName, ByteWriter{}.Int32(character).Text(name).Zeros(252 - name.size()).Data(),
                              id);
        return wire.Take();
    }

    void SendState(NetPlayerId sender, int slot, const Vec3& position, std::uint32_t flags) {
        RecordedWire::Deliver(
            kShipState, ByteWriter{}.Int32(slot).Vector(position).Rotation({}).Float(0).UInt32(flags).Data(), sender);
    }

    // A client's state, which says what news it has taken, and the server's answer.
    Sent Exchange(NetPlayerId id, std::uint32_t flags = 0) {
        SendState(id, FindPlayer(id)->Slot(), FindPlayer(id)->Position(), flags | newsTaken[id]);
        wire.Take();
        FindPlayer(id)->AnswerIfDue();
        const std::vector<Sent> sent = wire.Take();
        EXPECT_THAT(sent, ElementsAre(Is(kPlayerState, id), Is(kRemoteObjectMask, id)));
        newsTaken[id] = sent.at(0).payload.at(30);
        return sent.at(0);
    }

    static std::uint32_t OwnFlags(const Sent& answer) { return WordAt(answer, 24); }
    static std::uint32_t RecordFlags(const Sent& answer, int record) { return WordAt(answer, 48 + 44 * record + 36); }

    RecordedWire wire;
    ShipArena arena;
    std::vector<Sent> joinOfBob;
    std::map<NetPlayerId, std::uint8_t> newsTaken;
};

TEST_F(Server, AnswersANameWithNameIdAndEveryShip) {
    ASSERT_THAT(joinOfBob, ElementsAre(Is(kOwnName, kBob), Is(kOwnPlayerId, kBob), Is(kPlayerEnter, 0),
                                       Is(kPlayerEnter, 0), Is(kPlayerEnter, 0)));
    EXPECT_EQ(AsText(joinOfBob[0].payload), "Player 3");
    EXPECT_EQ(joinOfBob[1].payload, ByteWriter{}.Int32(kBob).Zeros(40).Data());
    EXPECT_EQ(WordAt(joinOfBob[2], 8), RecordedWire::kOwnId);
    EXPECT_EQ(
        joinOfBob[4].payload,
        ByteWriter{}.Int32(2).Int32(kFastCharacter).Int32(kBob).Vector({2000, 300, 0}).Int32(0).Rotation({}).Data());
}

TEST_F(Server, EntersNobodyTwiceWithABadCharacterOrAsTheNinth) {
    EXPECT_THAT(Join(kAnn, "Again"), IsEmpty());
    EXPECT_THAT(Join(40, "Nobody", 21), IsEmpty());
    RecordedWire::Deliver(kPlayerName, ByteWriter{}.Int32(1).Int32(-1).Zeros(252).Data(), 40);
    EXPECT_EQ(PlayerCount, 3);

    for (NetPlayerId id = 40; id < 45; ++id) Join(id, "More");
    EXPECT_THAT(Join(45, "Ninth"), ElementsAre(Is(kGameFull, 45))) << "the last slot was taken after it joined";
    EXPECT_THAT(arena.console.Err(), EndsWith("A player was turned away: the game is full.\n"));
    EXPECT_EQ(Exchange(kAnn).payload.size(), 356u);
}

// Each is told, but a crowd that keeps calling must not fill the log.
TEST_F(Server, SaysThatPlayersWereTurnedAwayOnceForEachBurst) {
    const std::string line = "A player was turned away: the game is full.\n";
    host::SleepMicroseconds(kTurnedAwayQuietMicroseconds + 1);
    arena.console.Clear();
    for (NetPlayerId id = 40; id < 140; ++id) {
        TurnAway(id);
        host::SleepMicroseconds(kTurnedAwayQuietMicroseconds / 10);
    }
    const std::vector<Sent> told = wire.Take();
    EXPECT_EQ(told.size(), 100u);
    EXPECT_THAT(told, testing::Each(Field(&Sent::type, kGameFull)));
    EXPECT_EQ(arena.console.Err(), line);

    host::SleepMicroseconds(kTurnedAwayQuietMicroseconds + 1);
    TurnAway(140);
    EXPECT_THAT(wire.Take(), ElementsAre(Is(kGameFull, 140)));
    EXPECT_EQ(arena.console.Err(), line + line);
}

TEST_F(Server, LaysTheAnswerOutAndRepeatsItAfterASecond) {
    OPlayer& ann = *FindPlayer(kAnn);
    ann.Damage(587.1f, kNoAttacker);
    ann.SetSecondaryLevel(2);
    ann.Bonuses().Raise(ShipEvent::kFuel);
    arena.Run();

    ByteWriter header;
    header.Int32(12).Int32(0).Int32(ToInt(ann.Fuel())).Int32(120).Int32(20).Int32(2).UInt32(0x20);
    header.UInt8(2).UInt8(2).UInt8(2).Zeros(1).Float(0).Vector({1000, 200, 0});  // the second news since joining
    const Sent answer = Exchange(kAnn);
    ASSERT_EQ(answer.payload.size(), 48u + 2 * 44);
    EXPECT_EQ(ByteBuffer(answer.payload.begin(), answer.payload.begin() + 48), header.Data());
    EXPECT_EQ(RecordFlags(Exchange(kBob), 1), 0x20u);

    arena.Run(25);
    ResendPlayerStates();
    EXPECT_THAT(wire.Take(), IsEmpty());
    arena.Run();
    ResendPlayerStates();
    EXPECT_EQ(wire.Take().size(), 4u);
}

// States travel apart from names, so a client's first state may come before the name that enters it, or be lost.
TEST_F(Server, AnswersAStateThatCameBeforeTheNameAndRepeatsWithoutOne) {
    constexpr NetPlayerId kCid = 50;
    constexpr NetPlayerId kDan = 60;
    AddPlayer(kCid);
    SendState(kCid, 0, {}, 0);
    ResendPlayerStates();
    Join(kCid, "Cid");
    Join(kDan, "Dan");
    ResendPlayerStates();
    EXPECT_THAT(wire.Take(), ElementsAre(Is(kPlayerState, kCid), Is(kRemoteObjectMask, kCid)));

    arena.Run(26);
    ResendPlayerStates();
    EXPECT_THAT(wire.Take(), testing::Contains(Is(kPlayerState, kDan)));
}

TEST_F(Server, ScoresAKillAndTellsEveryoneOfTheRespawnOnce) {
    OPlayer& ann = *FindPlayer(kAnn);
    ann.Damage(1000, 2);
    ann.Damage(1000, 0);
    const std::vector<Sent> kills = wire.Take();
    ASSERT_THAT(kills, ElementsAre(Is(kKill, kAnn), Is(kKill, kBob)));
    EXPECT_EQ(kills[0].payload, ByteWriter{}.Int32(2).Int32(1).Data());
    EXPECT_THAT(SlotFrags, ElementsAre(0, 0, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(arena.messages.Count("plykill"), 1);

    // The client lets its wreck fall.
    SendState(kAnn, 1, {1000, 220, 0}, 0);
    arena.Run(20);
    ASSERT_EQ(ann.Life(), LifeState::kDead);
    arena.Run(52);
    ASSERT_TRUE(ann.IsAlive());

    EXPECT_EQ(OwnFlags(Exchange(kAnn)), ShipFlag::kRespawned);
    EXPECT_EQ(OwnFlags(Exchange(kAnn)), 0u);
    EXPECT_EQ(RecordFlags(Exchange(kBob), 1), ShipFlag::kRespawned);
    EXPECT_EQ(RecordFlags(Exchange(kBob), 1), 0u);
}

TEST_F(Server, BelievesAClientOnlyAboutItsOwnPoseAndTriggers) {
    OPlayer& ann = *FindPlayer(kAnn);
    OPlayer& bob = *FindPlayer(kBob);
    const Vec3 annWas = ann.Position();
    const Vec3 bobWas = bob.Position();
    SendState(kAnn, bob.Slot(), {0, 900, 0}, 0);
    SendState(kAnn, ann.Slot(), {kNotANumber, 0, 0}, 0);
    RecordedWire::Deliver(kPlayerLeave, ByteWriter{}.Int32(bob.Slot()).Data(), kAnn);
    arena.Settle();
    EXPECT_LT(Distance(ann.Position(), annWas), 1);
    EXPECT_LT(Distance(bob.Position(), bobWas), 1);

    Exchange(kBob);
    ann.Damage(100, kNoAttacker);
    Exchange(kAnn, 0xFFFFFFFF);
    EXPECT_EQ(ann.Shield(), 500);
    EXPECT_TRUE(ann.Weapons().IsBoosted());
    EXPECT_EQ(RecordFlags(Exchange(kBob), 1), ShipFlag::kPiloting);
}

// On a slow line a client goes on speaking of the old place for a while after the answer that moved its ship.
TEST_F(Server, TakesAClientsWordOnItsPlaceAgainOnlyOnceItHasHeardOfAPlacement) {
    OPlayer& ann = *FindPlayer(kAnn);
    const Vec3 before = ann.Position();
    const auto placeAnn = [&] {
        ann.PlaceAtStartPoint({{0, 200, 3000}}, Arrival::kTeleport);
        SendState(kAnn, ann.Slot(), before, 0);
        ann.AnswerIfDue();  // the news leaves with this answer
        wire.Take();
        arena.Settle();
        return ann.Position();
    };
    const auto tell = [&](const Vec3& position, int times = 3) {
        for (int time = 0; time < times; ++time) {
            SendState(kAnn, ann.Slot(), position, 0);
            arena.Run(1);
        }
        arena.Settle();
        return FlatLength(ann.Position() - position);
    };

    Vec3 placed = placeAnn();
    EXPECT_GT(tell(before), 1000);
    EXPECT_LT(tell(placed + Vec3{50, 0, 0}), 1);
    EXPECT_LT(tell(before), 1);

    // News that never arrives stops holding the client's word back in the end.
    placed = placeAnn();
    EXPECT_GT(tell(before, 100), 1000);
    EXPECT_LT(tell(before, 100), 1);
}

// A search counts only the places held: a dedicated server, whose host never enters, is not full with seven.
TEST_F(Server, HoldsThePlacesOfThoseWhoEnterAndOfNobodyElse) {
    AddPlayer(40);
    Join(kAnn, "Again");
    EXPECT_THAT(wire.Held(), ElementsAre(RecordedWire::kOwnId, kAnn, kBob));
}

TEST_F(Server, KnowsWhoHasEntered) {
    AddPlayer(40);
    const std::pair<NetPlayerId, bool> cases[] = {
        {kAnn, true}, {kBob, true}, {40, false}, {99, false}, {kLocalPlayerId, false}, {RecordedWire::kOwnId, false}};
    for (const auto& [id, entered] : cases) EXPECT_EQ(HasEnteredGame(id), entered) << id;
    delete FindPlayer(kAnn);
    EXPECT_FALSE(HasEnteredGame(kAnn));
}

TEST_F(Server, SendsAwayWhoeverHasNotEnteredInTime) {
    constexpr NetPlayerId kIdle = 40, kNewcomer = 50;
    AddPlayer(kIdle);
    host::SleepMicroseconds(OPlayer::kEnterMicroseconds / 2);
    AddPlayer(kNewcomer);
    host::SleepMicroseconds(OPlayer::kEnterMicroseconds / 2 + 1000);
    ResendPlayerStates();
    EXPECT_THAT(wire.Dropped(), ElementsAre(kIdle));

    Join(kNewcomer, "Newcomer");
    host::SleepMicroseconds(OPlayer::kEnterMicroseconds);
    ResendPlayerStates();
    EXPECT_THAT(wire.Dropped(), ElementsAre(kIdle, kIdle)) << "until the transport says it has gone, and nobody else";
}

TEST_F(Server, SpeaksOnlyOfThePlayersWhoEnteredWhenTheyLeave) {
    AddPlayer(40);
    arena.console.Clear();
    delete FindPlayer(40);
    delete FindPlayer(kAnn);
    EXPECT_EQ(arena.console.Out(), "Player ''Ann'' leaving.\n");
}

TEST_F(Server, ClosesTheGapThatALeavingPlayerMakes) {
    NetState = NetRole::kDedicatedServer;
    SlotFrags = {0, 3, 5};
    ShipTable[0]->Signals().destinations[2].events = ShipEvent::kShield;
    delete FindPlayer(kAnn);

    const std::vector<Sent> sent = wire.Take();
    ASSERT_THAT(sent, ElementsAre(Is(kPlayerLeave, 0)));
    EXPECT_EQ(WordAt(sent[0], 0), 1u);
    EXPECT_EQ(PlayerCount, 2);
    EXPECT_EQ(ShipTable[1], FindPlayer(kBob));
    EXPECT_EQ(ShipTable[1]->CollisionTag(), 101);
    EXPECT_THAT(SlotFrags, ElementsAre(0, 5, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(RecordFlags(Exchange(kBob), 0), ShipEvent::kShield);
}

TEST_F(Server, TellsANewcomerNothingThatHappenedBeforeItCame) {
    constexpr NetPlayerId kCat = 40;
    FindPlayer(kLocalPlayerId)->Bonuses().Raise(ShipEvent::kShield);
    arena.Run();
    Join(kCat, "Cat");
    EXPECT_EQ(RecordFlags(Exchange(kCat), 0) & ShipEvent::kShield, 0u);
    EXPECT_EQ(RecordFlags(Exchange(kAnn), 0) & ShipEvent::kShield, ShipEvent::kShield);
}

// States may be lost, so news goes in each of them until the client has answered one that carried it; what happens
// meanwhile waits for the next number.
TEST_F(Server, TellsNewsUntilItMustHaveBeenHeardAndWhatCameMeanwhileUnderTheNextNumber) {
    OPlayer& ann = *FindPlayer(kAnn);
    const auto answerToAnn = [&] {
        arena.Run(26);
        ResendPlayerStates();
        const std::vector<Sent> sent = wire.Take();
        return *std::ranges::find_if(sent, [](const Sent& message) { return message.target == kAnn; });
    };
    const auto number = [](const Sent& answer) { return answer.payload.at(30); };

    ann.Bonuses().Raise(ShipEvent::kFuel);
    arena.Run();
    const Sent first = Exchange(kAnn);
    ASSERT_EQ(OwnFlags(first), ShipEvent::kFuel);
    ann.Bonuses().Raise(ShipEvent::kShield);
    const Sent again = answerToAnn();  // the client answered nothing
    EXPECT_EQ(OwnFlags(again), ShipEvent::kFuel);
    EXPECT_EQ(number(again), number(first));

    const Sent next = Exchange(kAnn);
    EXPECT_EQ(OwnFlags(next), ShipEvent::kShield);
    EXPECT_EQ(number(next), number(first) + 1);
    EXPECT_EQ(OwnFlags(Exchange(kAnn)), 0u);
}

TEST_F(Server, PassesOnAClientsBoostThoughItsNextStateComesFirstAndStartsItOnce) {
    OPlayer& ann = *FindPlayer(kAnn);
    SendState(kAnn, ann.Slot(), ann.Position(), ShipFlag::kBoosted);
    arena.Run(10);
    const float left = ann.Weapons().BoostFramesLeft();
    SendState(kAnn, ann.Slot(), ann.Position(), ShipFlag::kBoosted);  // before the client heard that it had started
    SendState(kAnn, ann.Slot(), ann.Position(), 0);
    EXPECT_EQ(ann.Weapons().BoostFramesLeft(), left);
    EXPECT_EQ(RecordFlags(Exchange(kBob), 1), ShipFlag::kBoosted);
    EXPECT_EQ(OwnFlags(Exchange(kAnn)), ShipFlag::kBoosted);
}

// Ann's and Bob's computers, as far as news goes, on a line that loses three messages in ten either way: each answers
// every state that it gets, takes the news of each number once and says which it took; Ann tells of her boost until she
// hears of it.
TEST_F(Server, OverALineThatLosesThirtyPercentEveryPlacementPickUpAndBoostIsHeardOnce) {
    constexpr std::uint32_t kPickUps[] = {ShipEvent::kFuel, ShipEvent::kShield, ShipEvent::kPrimaryAmmo};
    using Heard = std::map<std::pair<int, std::uint32_t>, int>;  // by slot and event or ShipFlag
    struct Computer {
        NetPlayerId id;
        std::uint8_t number = 0;
        bool boosting = false;
        bool answers = false;
        Heard heard;
    };
    std::array computers{Computer{kAnn}, Computer{kBob}};
    Heard sent;
    std::array<Vec3, 3> placedAt{};
    int annBoostsHeard = 0;
    std::mt19937 random{32};
    std::bernoulli_distribution lost{0.3};

    const auto hear = [&](Computer& computer, const Sent& state) {
        if (lost(random)) return;
        computer.answers = true;
        const std::uint8_t number = state.payload.at(30);
        if (number != 0 && std::exchange(computer.number, number) == number) return;
        const auto take = [&](int slot, std::uint32_t flags) {
            for (const std::uint32_t news :
                 {ShipFlag::kPlaced, ShipFlag::kBoosted, kPickUps[0], kPickUps[1], kPickUps[2]}) {
                if (flags & news) ++computer.heard[{slot, news & ShipFlag::kPlaced ? ShipFlag::kPlaced : news}];
            }
        };
        const std::uint32_t own = OwnFlags(state);
        if (own & ShipFlag::kBoosted) computer.boosting = false;
        take(FindPlayer(computer.id)->Slot(), own & ~ShipFlag::kBoosted);
        for (int record = 0; record < state.payload.at(29); ++record) {
            take(static_cast<int>(WordAt(state, 48 + 44 * record)), RecordFlags(state, record));
        }
    };

    // Two of a kind before the first was told would be told as one, so each waits until the last has been heard.
    const auto count = [](const Heard& heard, const Heard::key_type& item) {
        return heard.contains(item) ? heard.at(item) : 0;
    };
    const auto mayPost = [&](const Heard::key_type& item) {
        return std::ranges::all_of(computers, [&](const Computer& computer) {
            return item == std::pair{FindPlayer(computer.id)->Slot(), ShipFlag::kBoosted} ||
                   count(computer.heard, item) == count(sent, item);
        });
    };

    for (int frame = 1; frame <= 3000; ++frame) {
        OShip& ship = *ShipInSlot(frame / 10 % 3);
        const std::uint32_t kind =
            std::array{ShipFlag::kPlaced, kPickUps[frame / 90 % 3], ShipFlag::kBoosted}[frame / 30 % 3];
        const bool boosts = kind == ShipFlag::kBoosted;
        const bool canBoost = ship.Slot() < 2 && !ship.Weapons().IsBoosted() && !computers[0].boosting;
        // What the joins told comes first, and the last items have the rest of the time to arrive.
        if (frame == 100) {
            for (Computer& computer : computers) computer.heard.clear();
        }
        if (frame % 10 == 0 && frame > 100 && frame <= 2700 && mayPost({ship.Slot(), kind}) && (!boosts || canBoost)) {
            if (kind != ShipFlag::kPlaced) ++sent[{ship.Slot(), kind}];
            if (kind == ShipFlag::kPlaced) {
                const Vec3 apart{2000.0f * ship.Slot() - 2000, 200, static_cast<float>(frame)};
                ship.PlaceAtStartPoint({apart}, Arrival::kTeleport);
            } else if (!boosts) {
                ship.Bonuses().Raise(kind);
            } else if (ship.Slot() == 0) {
                ship.Signals().PostFlags(ShipFlag::kBoosted);
                ship.Weapons().StartBoost();
            } else {
                computers[0].boosting = true;
            }
        }
        // A ship that the test did not place may have died and come back.
        for (OShip* placed : ShipsInArena()) {
            if (std::exchange(placedAt[placed->Slot()], placed->LastPlacement().position) ==
                placed->LastPlacement().position)
                continue;
            if (frame > 100) ++sent[{placed->Slot(), ShipFlag::kPlaced}];
        }
        for (Computer& computer : computers) {
            if (!std::exchange(computer.answers, false) || lost(random)) continue;
            OPlayer& player = *FindPlayer(computer.id);
            const bool wasBoosted = player.Weapons().IsBoosted();
            const std::uint32_t flags = (computer.boosting ? ShipFlag::kBoosted : 0) | computer.number;
            SendState(computer.id, player.Slot(), player.Position(), flags);
            annBoostsHeard += !wasBoosted && player.Weapons().IsBoosted();
        }
        arena.Run();
        ResendPlayerStates();
        for (const Sent& message : wire.Take()) {
            for (Computer& computer : computers) {
                if (message.type == kPlayerState && message.target == computer.id) hear(computer, message);
            }
        }
    }

    EXPECT_EQ(annBoostsHeard, (sent[{1, ShipFlag::kBoosted}]));
    EXPECT_GT(annBoostsHeard, 5);
    for (const Computer& computer : computers) {
        Heard due = sent;
        std::erase_if(due, [&](const auto& item) {
            return item.first == std::pair{FindPlayer(computer.id)->Slot(), ShipFlag::kBoosted};
        });
        EXPECT_EQ(computer.heard, due) << computer.id;
    }
}

// The server's ship in slot 0, and our own in slot 1.
struct Client : testing::Test {
    static constexpr NetPlayerId kServer = 7;

    Client() {
        NetState = NetRole::kClient;
        ServerPlayerId = kServer;
        Hear(kOwnPlayerId, ByteWriter{}.Int32(kAnn).Zeros(40));
        Hear(kPlayerEnter, Entry(0, kServer));
        Hear(kPlayerEnter, Entry(1, kAnn));
        arena.Settle();
    }

    static void Hear(MessageType type, const ByteWriter& payload, NetPlayerId sender = kServer) {
        RecordedWire::Deliver(type, payload.Data(), sender);
    }

    static ByteWriter Entry(int slot, NetPlayerId owner, int character = kMediumCharacter) {
        return ByteWriter{}
            .Int32(slot)
            .Int32(character)
            .Int32(owner)
            .Vector({1000.0f * slot, 300, 0})
            .Int32(4)
            .Rotation({});
    }

    static ByteWriter State(std::uint32_t ownFlags, std::uint32_t otherFlags = 0, int otherSlot = 0,
                            std::uint8_t news = 0) {
        ByteWriter out;
        out.Int32(33).Int32(0).Int32(44).Int32(55).Int32(6).Int32(3).UInt32(ownFlags).UInt8(3).UInt8(1).UInt8(news);
        out.Zeros(1);
        out.Float(0).Vector({-2000, 200, 2000});
        return out.Int32(otherSlot).Vector({0, 300, 500}).Rotation({}).UInt8(2).Zeros(3).UInt32(otherFlags).Float(0);
    }

    RecordedWire wire;
    HumanControls controls{HumanControls::Mode::kClient};
    ShipArena arena;
};

TEST_F(Client, SendsItsNameCutToFit) {
    PlayerName = String{std::string(300, 'n')};
    PilotNumberText = "x12";
    SendPlayerName();
    EXPECT_EQ(wire.Take().at(0).payload, ByteWriter{}.Int32(12).Text(std::string(251, 'n')).Zeros(1).Data());
}

TEST_F(Client, TakesItsOwnShipAndAnswersEachStateOnce) {
    ASSERT_EQ(LocalPlayerSlot, 1);
    EXPECT_EQ(LocalShip()->Controls(), &controls);
    ControlsList.TickAll();
    wire.Take();

    Hear(kPlayerState, State(ShipEvent::kRadarJam, ShipFlag::kBoosted));
    LocalShip()->Weapons().StartBoost();
    LocalShip()->Signals().flags = ShipFlag::kBoosted | ShipFlag::kRespawned;
    ControlsList.TickAll();
    ControlsList.TickAll();
    const std::vector<Sent> sent = wire.Take();
    ASSERT_THAT(sent, ElementsAre(Is(kShipState, kServer)));
    EXPECT_EQ(sent[0].payload.size(), 40u);
    EXPECT_EQ(WordAt(sent[0], 36), ShipFlag::kBoosted);

    arena.Settle();
    EXPECT_THAT(LocalShip()->Stores().Amounts(), testing::FieldsAre(44, 33, 55, 6));
    EXPECT_EQ(SlotBonusBits[1], ShipEvent::kRadarJam);
    EXPECT_EQ(arena.messages.Count("bonrj"), 1);
    EXPECT_NEAR(ShipTable[0]->Position().z, 500, 1);
    EXPECT_TRUE(ShipTable[0]->Weapons().IsBoosted());
}

TEST_F(Client, FollowsTheServerThroughTeleportDeathAndRespawn) {
    OShip& ship = *LocalShip();
    Hear(kPlayerState, State(ShipFlag::kTeleported));
    EXPECT_EQ(ship.Position(), (Vec3{-2000, 300, 2000}));
    EXPECT_EQ(ship.Shield(), 33);

    arena.Settle();
    Hear(kPlayerState, State(1u << 30));
    arena.Run(100);
    EXPECT_EQ(ship.Life(), LifeState::kDying);
    EXPECT_LT(ship.Position().y, 250);

    Hear(kPlayerState, State(ShipFlag::kRespawned));
    EXPECT_TRUE(ship.IsAlive());
    EXPECT_EQ(ship.Shield(), 750);
}

// News comes again until the server hears that it was taken, and a boost is told until the server's news says that it
// has started there.
TEST_F(Client, TakesTheNewsOfEachNumberOnceAndTellsOfItsBoostUntilTheServerHasIt) {
    OShip& ship = *LocalShip();
    ship.Weapons().StartBoost();
    ship.Signals().PostFlags(ShipFlag::kBoosted);
    ControlsList.TickAll();
    wire.Take();
    const auto told = [&] {
        ControlsList.TickAll();
        return WordAt(wire.Take().at(0), 36);
    };

    Hear(kPlayerState, State(ShipEvent::kShield, ShipFlag::kBoosted, 0, 5));
    EXPECT_EQ(told(), ShipFlag::kBoosted | 5);
    arena.Run(10);
    const float boostLeft = ShipTable[0]->Weapons().BoostFramesLeft();
    Hear(kPlayerState, State(ShipEvent::kShield, ShipFlag::kBoosted, 0, 5));
    EXPECT_EQ(told(), ShipFlag::kBoosted | 5);
    EXPECT_EQ(arena.messages.Count("bons"), 1);
    EXPECT_EQ(ShipTable[0]->Weapons().BoostFramesLeft(), boostLeft);

    Hear(kPlayerState, State(ShipEvent::kShield | ShipFlag::kBoosted, 0, 0, 6));
    EXPECT_EQ(told(), 6u);
    EXPECT_EQ(arena.messages.Count("bons"), 2);
}

TEST_F(Client, ScoresKillsAndMovesUpWhenAPlayerLeaves) {
    for (const auto& [attacker, victim] : {std::pair{1, 0}, {0, 0}, {65536, 1}, {1, 8}}) {
        Hear(kKill, ByteWriter{}.Int32(attacker).Int32(victim));
    }
    EXPECT_THAT(SlotFrags, ElementsAre(3, 5, 0, 0, 0, 0, 0, 0));

    OShip* own = LocalShip();
    Hear(kPlayerLeave, ByteWriter{}.Int32(0));
    EXPECT_EQ(LocalPlayerSlot, 0);
    EXPECT_EQ(LocalShip(), own);
    EXPECT_EQ(SlotFrags[0], 5);
}

// As the server told of the ships, and of nobody else's word.
TEST_F(Client, KnowsWhoHasEntered) {
    constexpr NetPlayerId kCarl = 40;
    Hear(kPlayerEnter, Entry(2, kCarl), kBob);
    Hear(kPlayerEnter, Entry(2, kBob));
    const std::pair<NetPlayerId, bool> cases[] = {
        {kServer, true}, {kAnn, true}, {kBob, true}, {kCarl, false}, {0, false}};
    for (const auto& [id, entered] : cases) EXPECT_EQ(HasEnteredGame(id), entered) << id;

    Hear(kPlayerLeave, ByteWriter{}.Int32(0));
    EXPECT_FALSE(HasEnteredGame(kServer));
    EXPECT_TRUE(HasEnteredGame(kBob)) << "it moved into the gap";
    Hear(kPlayerLeave, ByteWriter{}.Int32(0));
    EXPECT_FALSE(HasEnteredGame(kBob));
    EXPECT_TRUE(HasEnteredGame(kAnn));
}

TEST_F(Client, IgnoresOtherSendersAndMessagesThatAreShortOrOutOfRange) {
    const std::pair<MessageType, ByteWriter> messages[] = {
        {kPlayerState, State(0)},
        {kPlayerEnter, Entry(2, kBob)},
        {kPlayerLeave, ByteWriter{}.Int32(0)},
        {kKill, ByteWriter{}.Int32(1).Int32(0)},
        {kOwnPlayerId, ByteWriter{}.Int32(kBob).Zeros(40)},
    };
    for (const auto& [type, payload] : messages) {
        Hear(type, payload, kBob);
        RecordedWire::Deliver(type, ByteSpan{payload.Data()}.first(payload.Size() - 1), kServer);
    }
    Hear(kPlayerState, State(0, 0, 8));
    Hear(kPlayerEnter, Entry(8, kBob));
    Hear(kPlayerEnter, Entry(2, kBob, 0));

    EXPECT_EQ(PlayerCount, 2);
    EXPECT_EQ(OwnPlayerId, kAnn);
    EXPECT_EQ(SlotFrags[1], 4);
    EXPECT_EQ(LocalShip()->Shield(), 150);
}

}  // namespace
