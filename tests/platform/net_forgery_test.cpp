// Datagrams forged in the name of one end of a connection, from its own address and port, by a stranger who never sees
// what either end sends.
#include <arpa/inet.h>
#include <gmock/gmock.h>

#include <bit>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/clock/real_clock.h"
#include "platform/net/com_packet.h"
#include "support/blind_guesses.h"
#include "support/forging_relay.h"
#include "support/private_network.h"

namespace {

using forgery::Command;
using EventType = host::SessionEvent::Type;

const host::ApplicationId kApplication{11, static_cast<std::uint32_t>(getpid()), 3, 4};
constexpr MessageType kMarker = MessageType::kKill;  // anything but a quit
constexpr std::uint64_t kPatienceMicroseconds = 10'000'000;

ByteBuffer Marker(NetPlayerId sender) {
    ByteBuffer fragment;
    WriteFragment(fragment, PacketType::kPlain, sender, 2, ByteWriter{}.Write(kMarker).Data(), 0);
    return fragment;
}

std::string Packet(NetPlayerId sender, MessageType type) {
    return std::to_string(sender) + ":" + std::to_string(static_cast<int>(type));
}

// What `session` hears until `awaited`, a player's destruction or the loss of the session, or until the patience runs
// out: "+id" and "-id" for players created and destroyed, "lost", "sender:type" for a packet and the message that it
// carries, and "refused id" for one that failed the host's check.
std::vector<std::string> HearUntil(host::Session& session, const std::string& awaited) {
    std::vector<std::string> heard;
    const std::uint64_t end = host::real_clock::Microseconds() + kPatienceMicroseconds;
    while (host::real_clock::Microseconds() < end) {
        const auto event = session.Receive();
        if (!event) {
            host::real_clock::SleepMicroseconds(1000);
            continue;
        }
        switch (event->type) {
            case EventType::kPlayerCreated: heard.push_back("+" + std::to_string(event->player)); break;
            case EventType::kPlayerDestroyed: heard.push_back("-" + std::to_string(event->player)); break;
            case EventType::kSessionLost: heard.emplace_back("lost"); break;
            case EventType::kRefused: heard.push_back("refused " + std::to_string(event->player)); break;
            case EventType::kPacket:
                ByteReader in{ByteSpan{event->packet}};
                in.Seek(sizeof(PComPacketHeader));
                heard.push_back(Packet(event->player, in.Read<MessageType>()));
                break;
        }
        if (heard.back() == awaited || heard.back() == "lost" || heard.back().starts_with("-")) break;
    }
    return heard;
}

struct Forged {
    const char* what;
    Command command;
    bool towardHost;  // in the player's name, or else in the host's
};

// A host, a player who has entered behind the relay, and another who has entered beside it. The forger knows the
// player's number and sweeps over everything else. The player's connection must carry on as if nothing had come, and
// nothing that it did not send may reach anyone.
TEST(Forgeries, InOneEndsNameFromItsAddressAndPortCutNobodyAndReachNobody) {
    UsePrivateNetwork();
    const Forged cases[] = {
        {"disconnects to the host", Command::kDisconnect, true},
        {"quits to the host", Command::kQuit, true},
        {"disconnects to the player", Command::kDisconnect, false},
        {"quits to the player", Command::kQuit, false},
    };
    for (const auto& [what, command, towardHost] : cases) {
        SCOPED_TRACE(what);
        FragmentCheck check;
        const auto server = host::HostSession(kApplication, "s", check);
        ASSERT_TRUE(server);
        const auto found = host::FindSessions(kApplication, 200);
        ASSERT_TRUE(found && found->size() == 1);
        const host::Address address = found->front().address;
        const ForgingRelay relay{PrivatePortBase() + host::kSessionPorts, address.port};

        const auto player =
            host::JoinSession(kApplication, {htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relay.Port())});
        ASSERT_TRUE(player);
        const host::PlayerId id = player->LocalId();
        ASSERT_EQ(HearUntil(*server, "+" + std::to_string(id)).back(), "+" + std::to_string(id));
        server->HoldPlace(id);
        const auto bystander = host::JoinSession(kApplication, address);
        ASSERT_TRUE(bystander);
        const std::string bystanderCreated = "+" + std::to_string(bystander->LocalId());
        ASSERT_EQ(HearUntil(*server, bystanderCreated).back(), bystanderCreated);
        ASSERT_EQ(HearUntil(*player, bystanderCreated).back(), bystanderCreated);
        server->HoldPlace(bystander->LocalId());

        const ByteBuffer quit =
            towardHost ? forgery::QuitFrame(host::kEveryoneElse, id) : forgery::QuitFrame(host::kHostId, host::kHostId);
        long delivered = 0;
        const long sent = forgery::Sweep(command, quit, [&](ByteSpan datagram) {
            delivered += towardHost ? relay.ToServer(datagram) : relay.ToClient(datagram);
        });
        EXPECT_EQ(delivered, sent);

        if (towardHost) {
            player->Send(host::kEveryoneElse, Marker(id));
            const std::vector expected{Packet(id, kMarker)};
            EXPECT_EQ(HearUntil(*server, expected.back()), expected);
            EXPECT_EQ(HearUntil(*bystander, expected.back()), expected);
        } else {
            server->Send(id, Marker(host::kHostId));
            const std::vector expected{Packet(host::kHostId, kMarker)};
            EXPECT_EQ(HearUntil(*player, expected.back()), expected);
        }
    }
}

// The library numbers a host's connects on from a seed made of the second and of where the host object lies, and
// every host object of one build lies at much the same place. A stranger who knows when a player connected sends
// farewells in the host's name over the numbers that the seed would give for the host objects about one made just
// before, in the seconds about the connect.
TEST(Forgeries, FarewellsOverTheNumbersThatTheLibrarysSeedWouldGiveCutNobody) {
    UsePrivateNetwork();
    FragmentCheck check;
    const auto server = host::HostSession(kApplication, "s", check);
    ASSERT_TRUE(server);
    const auto found = host::FindSessions(kApplication, 200);
    ASSERT_TRUE(found && found->size() == 1);
    const ForgingRelay relay{PrivatePortBase() + host::kSessionPorts, found->front().address.port};
    // The seed before it is turned: the host object's place plus the second, which is all that the seed keeps of them.
    const enet_uint32 unturned = [] {
        const ENetAddress local{htonl(INADDR_LOOPBACK), ENET_PORT_ANY};
        ENetHost* const probe = enet_host_create(&local, 1, 2, 0, 0);
        const enet_uint32 seed = probe ? std::rotr(probe->randomSeed, 16) : 0;
        if (probe) enet_host_destroy(probe);
        return seed;
    }();
    const auto player =
        host::JoinSession(kApplication, {htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relay.Port())});
    ASSERT_TRUE(player);
    const host::PlayerId id = player->LocalId();
    ASSERT_EQ(HearUntil(*server, "+" + std::to_string(id)).back(), "+" + std::to_string(id));

    constexpr int kNearby = 8192;  // bytes either way, and seconds
    constexpr int kConnects = 2;   // the first tries that the seed numbers
    long sent = 0;
    for (int offset = -kNearby; offset <= kNearby; ++offset) {
        for (int connect = 1; connect <= kConnects; ++connect) {
            sent += relay.ToClient(guesses::Farewell(guesses::LibrarysNumber(unturned + offset, 0, connect)));
            if (sent % 32 == 0) std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
    }
    EXPECT_EQ(sent, (2 * kNearby + 1) * kConnects);
    server->Send(id, Marker(host::kHostId));
    const std::vector expected{Packet(host::kHostId, kMarker)};
    EXPECT_EQ(HearUntil(*player, expected.back()), expected);
}

}  // namespace
