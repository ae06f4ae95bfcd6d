#include <gmock/gmock.h>

#include <set>

#include "game/net/network_session.h"
#include "host/display/window.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "platform/net/remote_process.h"
#include "support/fed_session.h"
#include "support/ship_arena.h"
#include "vehicles/controls/human_controls.h"
#include "vehicles/players/roster.h"

namespace {

using enum MessageType;

constexpr NetPlayerId kHost = host::kHostId;
constexpr NetPlayerId kAnn = 20;
constexpr NetPlayerId kBob = 30;
constexpr NetPlayerId kStranger = 40;  // connected, and never entered

struct Case {
    NetPlayerId sender;
    std::set<MessageType> allowed;
};

// Everyone may say who it is and where its ship is, the host anything, and only a player who has entered may end the
// game for everyone.
const std::set<MessageType> kEveryType = [] {
    std::set<MessageType> types;
    for (std::uint32_t type = 0; type < kMessageTypeCount; ++type) types.insert(MessageType{type});
    return types;
}();
const Case kCases[] = {
    {kHost, kEveryType},
    {kAnn, {kShipState, kPlayerName, kQuitGame}},
    {kStranger, {kShipState, kPlayerName}},
    {99, {kShipState, kPlayerName}},
};

void ExpectAllowed(const PComPort& port, const Case& sent) {
    for (const MessageType type : kEveryType) {
        EXPECT_EQ(port.MaySend(sent.sender, type), sent.allowed.contains(type))
            << "from " << sent.sender << ", type " << static_cast<int>(type);
    }
}

class Session : public testing::Test {
protected:
    Session() { StartPoints = RespawnPoints = {{{0, 200, 0}}, {{1000, 200, 0}}, {{2000, 200, 0}}}; }

    ShipArena arena;
    NetworkSession session;
};

TEST_F(Session, OnAServerOnlyAPlayerWhoHasEnteredMaySendMoreThanItsNameAndState) {
    NetState = NetRole::kDedicatedServer;
    ASSERT_TRUE(PlayerEntering(AddPlayer(kAnn), "Ann", kFastCharacter));
    AddPlayer(kStranger);
    for (const Case& sent : kCases) ExpectAllowed(session, sent);
}

// The ships are the server's, which nobody steers, Ann's, and Bob's, which is the client's own.
class Client : public Session {
protected:
    Client() {
        NetState = NetRole::kClient;
        ServerPlayerId = kHost;
        session.OpenSession(std::unique_ptr<FedSession>{packets});
        while (host::MainWindow().NextEvent()) {
        }
    }

    static void Hear(MessageType type, const ByteWriter& payload) {
        DispatchMessage(ByteWriter{}.Write(type).Bytes(payload.Data()).Data(), kHost);
    }
    static void TakeOwnShip() {
        Hear(kOwnPlayerId, ByteWriter{}.Int32(kBob).Zeros(40));
        for (const auto& [slot, owner] : {std::pair{0, kHost}, {1, kAnn}, {2, kBob}}) {
            Hear(kPlayerEnter,
                 ByteWriter{}.Int32(slot).Int32(kMediumCharacter).Int32(owner).Vector({}).Int32(0).Rotation({}));
        }
        ASSERT_TRUE(LocalShip());
    }

    // Whether a quit from `sender` that has come through the host makes this program quit.
    bool QuitsOnAQuitFrom(NetPlayerId sender) {
        ByteBuffer packet;
        WriteFragment(packet, PacketType::kPlain, sender, ++sequence_, ByteWriter{}.Write(kQuitGame).Data(), 0);
        packets->events.push_back({host::SessionEvent::Type::kPacket, sender, packet});
        PollRemoteProcesses();
        bool quits = false;
        while (const auto event = host::MainWindow().NextEvent()) quits |= event->type == host::Event::Type::kClose;
        return quits;
    }

    HumanControls controls{HumanControls::Mode::kClient};
    FedSession* packets = new FedSession{kBob, {kHost, kAnn, kBob, kStranger}};

private:
    std::uint32_t sequence_ = 0;
};

// Until the server has told it of its own ship, the last of those that it hears of, a client cannot know who has
// entered and takes the host's word on a quit; nothing else that only the server may send is taken from anyone else.
TEST_F(Client, OnAClientOnlyAPlayerWhoseShipTheServerToldOfMaySendMoreThanItsNameAndStateOnceItHasItsOwn) {
    const Case beforeItsShip[] = {
        {kHost, kEveryType},
        {kAnn, {kShipState, kPlayerName, kQuitGame}},
        {kStranger, {kShipState, kPlayerName, kQuitGame}},
        {99, {kShipState, kPlayerName, kQuitGame}},
    };
    for (const Case& sent : beforeItsShip) ExpectAllowed(session, sent);
    TakeOwnShip();
    for (const Case& sent : kCases) ExpectAllowed(session, sent);
}

// A client hears of the ships only once it has its world and the server has answered its name. A server that passes a
// player's quit on to it has taken that quit too, and tells it of nothing more.
TEST_F(Client, UntilItHasItsShipItTakesTheHostsWordOnWhoMayEndTheGame) {
    SessionPhase = Phase::kAwaitingWorld;
    EXPECT_TRUE(QuitsOnAQuitFrom(kAnn));
    SessionPhase = Phase::kPlay;
    EXPECT_TRUE(QuitsOnAQuitFrom(kAnn));

    TakeOwnShip();
    EXPECT_FALSE(QuitsOnAQuitFrom(kStranger));
    EXPECT_TRUE(QuitsOnAQuitFrom(kAnn));
}

}  // namespace
