// Finding, hosting and joining games, and what may go wrong on the way. The other computers are bare sessions in this
// process, so the game keeps its simulated clock.

#include <gmock/gmock.h>

#include <list>

#include "game/net/network_session.h"
#include "host/clock/real_clock.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "support/private_network.h"
#include "support/running_game.h"
#include "world/world.h"

namespace {

using host::Key;
using testing::HasSubstr;

class NetworkSetUp : public testing::Test, public RunningGame {
protected:
    NetworkSetUp() {
        UsePrivateNetwork();
        SearchMilliseconds = 1000;
        drawEvery = 100;
        Tap(Key::kEscape);
        console.Clear();
    }

    PComPort& AddHost(const char* name) {
        PComPort& port = hosts.emplace_back(NetworkSession::kApplication);
        EXPECT_TRUE(port.SelectProvider(0) && port.HostSession(name));
        return port;
    }

    static void WaitForPacket(const PComPort& port) {
        for (int wait = 0; wait < 30'000 && !port.HasPacket(); ++wait) host::real_clock::SleepMicroseconds(1000);
    }

    // A newcomer hears what the host sends to everyone only once the host has heard its answer to the welcome.
    static void AwaitClient(PComPort& server) {
        const NetPlayerId client = NetSession->LocalPlayerId();
        const auto known = [&] {
            server.EnumPlayers();
            for (int i = 0; i < server.PlayerCount(); ++i) {
                if (server.PlayerId(i) == client) return true;
            }
            return false;
        };
        for (int wait = 0; wait < 30'000 && !known(); ++wait) {
            while (server.HasPacket()) server.Receive();
            host::real_clock::SleepMicroseconds(1000);
        }
    }

    void SendWorld(PComPort& server, std::string_view name) {
        ASSERT_TRUE(NetSession) << "the client has left";
        AwaitClient(server);
        server.Send(kAllPlayers, ByteWriter{}.Write(MessageType::kEnterWorld).Bytes(AsBytes(name)).Data());
        WaitForPacket(*NetSession);
        Play(0.1);
    }

    static bool InMainMenu() { return MenuPage == MenuPageId::kMain && !GameWorld; }

    std::list<PComPort> hosts;
};

TEST_F(NetworkSetUp, TheMenusHostAGameUnderANameOfItsOwn) {
    const int fullSearch = std::exchange(SearchMilliseconds, 0);
    ExecuteCommandLine("net_listp");  // makes the transport, but chooses no provider
    for (const Key key : {Key::kDown, Key::kReturn, Key::kReturn}) Tap(key);
    for (int page = 0; page < 2; ++page) {
        Play(1);
        Tap(Key::kReturn);
    }
    ASSERT_TRUE(PlayUntil(20, [] { return LocalShip(); }));
    EXPECT_EQ(NetState, NetRole::kServer);

    const String name = ServerName;
    ExecuteCommandLine("abort");
    AddHost((name + "*").CStr());
    AddHost(name.CStr());
    SearchMilliseconds = fullSearch;
    ExecuteCommandLine("game_s LEVEL1");
    EXPECT_EQ(ServerName, name + "**");
}

TEST_F(NetworkSetUp, TheMenusJoinAGameWhoseWorldIsTakenOnlyOnce) {
    PComPort& server = AddHost("Somewhere");
    for (const Key key : {Key::kDown, Key::kReturn, Key::kDown, Key::kReturn}) Tap(key);
    for (int page = 0; page < 2; ++page) {
        Play(1);
        Tap(Key::kReturn);
    }
    ASSERT_TRUE(PlayUntil(20, IsClient));

    for (const char* world : {"LEVEL7", "LEVEL1"}) SendWorld(server, world);
    ASSERT_TRUE(GameWorld);
    EXPECT_EQ(GameWorld->Name(), "LEVEL7");
    EXPECT_EQ(CurrentStage, 6);
    EXPECT_NEAR(PlayUntil(40, InMainMenu).value_or(0), 30, 1) << "no ship ever comes";
}

TEST_F(NetworkSetUp, AClientGivesUpOnAWorldThatIsUnsafeOrMissingOrNeverNamed) {
    using namespace std::string_view_literals;
    PComPort& server = AddHost("Somewhere");
    for (const auto world : {""sv, "../LEVEL1"sv, "LEVEL1\0"sv, "LEVEL99999999999"sv}) {
        ExecuteCommandLine("game_c");
        ASSERT_EQ(SessionPhase, Phase::kAwaitingWorld);
        console.Clear();
        SendWorld(server, world);
        EXPECT_TRUE(InMainMenu()) << world;
        EXPECT_THAT(console.Err(), HasSubstr("The server's world cannot be entered.\n"));
    }
    ExecuteCommandLine("game_c");
    EXPECT_NEAR(PlayUntil(40, InMainMenu).value_or(0), 30, 1);
}

TEST_F(NetworkSetUp, WithEveryPortTakenAPlayerPlaysAloneAndADedicatedServerDoesNotStart) {
    SearchMilliseconds = 0;
    ExecuteCommandLine("game_s LEVEL1");
    ExecuteCommandLine("abort");
    for (int port = 0; port < host::kSessionPorts; ++port) AddHost("Taken");

    ExecuteCommandLine("game_ds LEVEL1");
    Turn();
    EXPECT_TRUE(InMainMenu());

    RoundTimeLeft = 0;
    ExecuteCommandLine("game_s LEVEL1");
    Play(1);
    EXPECT_THAT(console.Out(), HasSubstr("Cant create server.\n"));
    EXPECT_EQ(NetState, NetRole::kSingle);
    EXPECT_TRUE(LocalShip()->IsAlive());
}

TEST_F(NetworkSetUp, TheCommandsWorkTheTransportByHand) {
    AddHost("Somewhere");
    const std::pair<const char*, const char*> steps[] = {
        {"net_listc", "Computer not conected.\n"},
        {"net_prov -1", "Invalid parameter.\n"},
        {"net_prov", "Provider : '' UDP (in place of IPX) '' selected.\n"},
        {"net_prov 0", "Provider already selected\n"},
        {"net_lists", "Available servers :\n0 : Somewhere\n"},
        {"game_c", "Cant start game.\n"},  // by now only the exact name will do
        {"net_svnm Somewhere", ""},
        {"game_c", "Connected on server : '' Somewhere ''.\n"},
        {"net_listc", "Advailable computers :\n0 : ID_1\n1 : ID_2\n"},
    };
    for (const auto& [line, answer] : steps) {
        console.Clear();
        ExecuteCommandLine(line);
        EXPECT_THAT(console.Out(), HasSubstr(answer)) << line;
        Turn();
    }
}

}  // namespace
