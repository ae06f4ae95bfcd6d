// What the host passes on from its clients: nothing that a receiver would refuse, and all that a sound sender sends.
#include <arpa/inet.h>
#include <gmock/gmock.h>

#include <cstring>
#include <deque>
#include <random>

#include "host/clock/real_clock.h"
#include "platform/net/com_port.h"
#include "support/babbler.h"
#include "support/bad_line.h"
#include "support/console_capture.h"
#include "support/fed_session.h"
#include "support/private_network.h"

namespace {

const host::ApplicationId kApplication{7, static_cast<std::uint32_t>(getpid()), 3, 4};
constexpr NetPlayerId kSender = 2;

// A fragment of zeros, whose checksum is 0, as `sender` would lay it out.
ByteBuffer Fragment(PacketType type, std::uint32_t sequence, std::uint32_t offset, std::uint32_t length,
                    std::uint32_t total, NetPlayerId sender = kSender) {
    const PComPacketHeader header{.type = type,
                                  .fragmentLength = length,
                                  .totalLength = total,
                                  .offset = offset,
                                  .sequence = sequence,
                                  .sender = sender};
    ByteBuffer packet(sizeof header + length);
    std::memcpy(packet.data(), &header, sizeof header);
    return packet;
}

ByteBuffer Part(std::uint32_t sequence, std::uint32_t offset, std::uint32_t length, std::uint32_t total) {
    return Fragment(PacketType::kPlain, sequence, offset, length, total);
}
ByteBuffer Reliable(std::uint32_t sequence, std::uint32_t offset = 0, std::uint32_t length = 4,
                    std::uint32_t total = 4) {
    return Fragment(PacketType::kReliable, sequence, offset, length, total);
}

// Each step follows the ones before it, as a receiving port would: the host is 1, the others 3 and 4. The sender has
// entered.
TEST(FragmentChecks, PassOnlyWhatNoReceiverWouldRefuse) {
    const std::vector<NetPlayerId> host{1}, third{3}, fourth{4}, all{1, 3, 4};
    struct Step {
        const std::vector<NetPlayerId>& receivers;
        ByteBuffer packet;
        std::string_view fault;
        bool latest = false;
    };
    const Step steps[] = {
        {third, Part(1, 0, 4, 8), ""},
        {host, Part(1, 2, 4, 8), ""},
        {all, Part(1, 4, 4, 8), "Overlapping fragment"},
        {third, Part(1, 4, 4, 8), ""},
        {all, Part(1, 5, 2, 8), "Overlapping fragment"},
        {third, Part(1, 6, 2, 9), ""},
        {third, Part(1, 0, 2, 8), "Bad length"},
        {all, Part(1, 0, 8, 8), ""},
        {all, Part(1, 0, 8, 8), "", true},
        {all, Part(2, 0, 4, 8), "Bad latest packet", true},
        {all, Reliable(1), "Bad latest packet", true},
        {all, Reliable(2), "Message out of sequence"},
        {third, Reliable(1), ""},
        {all, Reliable(1), "Message out of sequence"},
        {host, Reliable(1), ""},
        {host, Reliable(1), "Message out of sequence"},
        {all, Reliable(2, 0, 2), ""},
        {all, Reliable(2, 2, 2), "Message out of sequence"},
        {fourth, Reliable(1), ""},
        {all, Reliable(2, 2, 2), ""},
        {all, Reliable(3, 0, 2), ""},
        {all, Part(3, 0, 2, 4), "Overlapping fragment"},
        {all, Fragment(PacketType::kAcknowledgement, 0, 0, 4, 4), ""},
        {all, Fragment(PacketType::kPlain, 5, 0, 0, 0, 3), "Bad sender"},
    };
    FragmentCheck check;
    for (int step = 0; const auto& [receivers, packet, fault, latest] : steps) {
        EXPECT_EQ(check.Fault({kSender, receivers, latest, true}, packet), fault) << "step " << step++;
    }
    check.Forget(kSender);
    EXPECT_EQ(check.Fault({kSender, all, false, true}, Part(3, 0, 2, 4)), "")
        << "what a sender left undone goes with it";
    EXPECT_EQ(check.Fault({kSender, fourth, false, true}, Reliable(1)), "") << "and so does what it had sent";
    check.Forget(4);
    EXPECT_EQ(check.Fault({kSender, fourth, false, true}, Reliable(1)), "")
        << "and what a receiver has taken goes with it";
}

ByteBuffer FragmentOf(PacketType type, std::uint32_t sequence, ByteSpan message, std::size_t offset = 0) {
    ByteBuffer packet;
    WriteFragment(packet, type, kSender, sequence, message, offset);
    return packet;
}

// However it is cut and sent, the message that ends every player's game passes only from one who has entered.
TEST(FragmentChecks, PassAQuitOnlyFromAPlayerWhoHasEntered) {
    constexpr std::string_view kRefused = "Quit from a player who has not entered";
    const std::vector<NetPlayerId> all{1, 3, 4};
    const ByteBuffer quit = ByteWriter{}.Write(MessageType::kQuitGame).Data();
    const ByteBuffer longQuit = ByteWriter{}.Write(MessageType::kQuitGame).Zeros(996).Data();
    const ByteBuffer state = ByteWriter{}.Write(MessageType::kShipState).Zeros(36).Data();
    struct Step {
        ByteBuffer packet;
        bool entered;
        std::string_view fault;
        bool latest = false;
    };
    const Step steps[] = {
        {FragmentOf(PacketType::kReliable, 1, quit), false, kRefused},
        {FragmentOf(PacketType::kPlain, 1, quit), false, kRefused},
        {FragmentOf(PacketType::kPlain, 1, quit), false, kRefused, true},
        {FragmentOf(PacketType::kPlain, 2, longQuit), false, kRefused},
        {FragmentOf(PacketType::kPlain, 2, longQuit, 476), false, ""},
        {Part(3, 0, 2, 8), false, kRefused},  // its type would be the next fragment's
        {Part(3, 2, 6, 8), false, ""},
        {Part(4, 0, 3, 3), false, ""},  // no type at all
        {FragmentOf(PacketType::kPlain, 5, state), false, ""},
        {FragmentOf(PacketType::kPlain, 5, state), false, "", true},
        {FragmentOf(PacketType::kReliable, 1, quit), true, ""},
        {FragmentOf(PacketType::kPlain, 6, quit), true, "", true},
        {Part(3, 0, 2, 8), true, ""},
    };
    FragmentCheck check;
    for (int step = 0; const auto& [packet, entered, fault, latest] : steps) {
        EXPECT_EQ(check.Fault({kSender, all, latest, entered}, packet), fault) << "step " << step++;
    }
}

// Random fragments whose few sequence numbers keep meeting, through the check to the ports of three receivers. What
// the check passes reliably arrives in order; what it passes as latest is lost at random, or comes late.
TEST(FragmentChecks, NothingThatPassesMakesAReceivingPortSayAWord) {
    ConsoleCapture console;
    std::mt19937 random;
    const auto draw = [&](int least, int most) { return std::uniform_int_distribution{least, most}(random); };
    const NetPlayerId ids[] = {1, 3, 4};
    std::vector<FedSession*> inboxes;
    std::deque<PComPort> ports;
    for (const NetPlayerId id : ids) {
        inboxes.push_back(new FedSession{id, {1, 2, 3, 4}});
        ASSERT_TRUE(ports.emplace_back(kApplication).OpenSession(std::unique_ptr<FedSession>{inboxes.back()}));
    }
    std::vector<std::pair<std::size_t, ByteBuffer>> late;  // for each receiver's index

    FragmentCheck check;
    int passed = 0, refused = 0, messages = 0;
    for (int turn = 0; turn < 20'000; ++turn) {
        const int total = draw(0, 8), offset = draw(0, total), length = draw(0, total - offset);
        const auto sequence = static_cast<std::uint32_t>(draw(1, 4));
        const ByteBuffer packet = draw(0, 9) == 0 ? Fragment(PacketType::kAcknowledgement, 0, 0, 4, 4)
                                                  : Fragment(draw(0, 1) ? PacketType::kPlain : PacketType::kReliable,
                                                             sequence, offset, length, total);
        const int target = draw(0, 3);
        const std::vector<NetPlayerId> receivers =
            target == 0 ? std::vector<NetPlayerId>(std::begin(ids), std::end(ids)) : std::vector{ids[target - 1]};
        const bool latest = draw(0, 3) == 0;

        if (!check.Fault({kSender, receivers, latest}, packet).empty()) {
            ++refused;
            continue;
        }
        ++passed;
        for (const NetPlayerId receiver : receivers) {
            const auto index = static_cast<std::size_t>(std::ranges::find(ids, receiver) - ids);
            if (!latest) {
                inboxes[index]->events.push_back({host::SessionEvent::Type::kPacket, kSender, packet});
            } else if (draw(0, 2) > 0) {
                late.emplace_back(index, packet);
            }
        }
        while (!late.empty() && draw(0, 3) == 0) {
            const auto at = late.begin() + draw(0, static_cast<int>(late.size()) - 1);
            inboxes[at->first]->events.push_back({host::SessionEvent::Type::kPacket, kSender, at->second});
            late.erase(at);
        }
        for (PComPort& port : ports) {
            while (port.HasPacket()) messages += port.Receive().has_value();
        }
    }
    EXPECT_EQ(console.Err(), "");
    EXPECT_GT(refused, 5000);
    EXPECT_GT(passed, 2000);
    EXPECT_GT(messages, 1000);
}

bool Hears(PComPort& port, std::string_view text) {
    for (const std::uint64_t end = host::real_clock::Microseconds() + 30'000'000;
         host::real_clock::Microseconds() < end;) {
        if (!port.HasPacket()) {
            host::real_clock::SleepMicroseconds(1000);
        } else if (const auto message = port.Receive(); message && AsText(message->bytes) == text) {
            return true;
        }
    }
    return false;
}

std::optional<host::Address> HostAt(PComPort& server) {
    server.SelectProvider(0);
    if (!server.HostSession("s")) return std::nullopt;
    const auto found = host::FindSessions(kApplication, 200);
    if (!found || found->size() != 1) return std::nullopt;
    return found->front().address;
}

ByteBuffer Whole(std::uint32_t sequence, std::string_view text, NetPlayerId sender) {
    ByteBuffer packet;
    WriteFragment(packet, PacketType::kPlain, sender, sequence, AsBytes(text), 0);
    return packet;
}

// A host, a port that has joined it, and once the host has let that in, a client that speaks in packets of its own
// making.
struct HostAndTwo {
    HostAndTwo() {
        UsePrivateNetwork();
        const std::optional<host::Address> address = HostAt(server);
        if (!address || !other.OpenSession(host::JoinSession(kApplication, *address))) return;
        for (const std::uint64_t end = host::real_clock::Microseconds() + 10'000'000;
             host::real_clock::Microseconds() < end;) {
            while (server.HasPacket()) server.Receive();
            if (server.EnumPlayers() && server.PlayerCount() == 2) break;
            host::real_clock::SleepMicroseconds(1000);
        }
        if (server.PlayerCount() == 2) speaker = host::JoinSession(kApplication, *address);
    }

    PComPort server{kApplication}, other{kApplication};
    std::unique_ptr<host::Session> speaker;
};

TEST(Sessions, WhatABabblerSendsThatOthersWouldRefuseStopsAtTheHostWhichSaysSoOnce) {
    ConsoleCapture console;
    HostAndTwo session;
    auto& [server, other, babbler] = session;
    ASSERT_TRUE(babbler);

    Babbler babble{*babbler, 1};
    for (int i = 0; i < 3000; ++i) babble.Babble();
    babbler->Send(kAllPlayers, Whole(100, "over", babbler->LocalId()));
    EXPECT_TRUE(Hears(other, "over"));
    EXPECT_TRUE(Hears(server, "over"));
    for (PComPort* port : {&other, &server}) {
        while (port->HasPacket()) port->Receive();
    }

    const std::string& err = console.Err();
    EXPECT_EQ(std::ranges::count(err, '\n'), 1) << err;
    EXPECT_THAT(err, testing::StartsWith("Message retrieval: ")) << "from the host, and from nobody else";
}

// What a port hears up to `last`, or nothing if that does not come.
std::vector<std::string> HeardUntil(PComPort& port, std::string_view last) {
    std::vector<std::string> heard;
    for (const std::uint64_t end = host::real_clock::Microseconds() + 30'000'000;
         host::real_clock::Microseconds() < end;) {
        if (!port.HasPacket()) {
            host::real_clock::SleepMicroseconds(1000);
        } else if (const auto message = port.Receive()) {
            heard.emplace_back(AsText(message->bytes));
            if (heard.back() == last) return heard;
        }
    }
    return {};
}

TEST(Sessions, AQuitFromAClientWhoHasNotEnteredStopsAtTheHost) {
    ConsoleCapture console;
    HostAndTwo session;
    auto& [server, other, stranger] = session;
    ASSERT_TRUE(stranger);
    const std::string quit{AsText(ByteWriter{}.Write(MessageType::kQuitGame).Data())};

    stranger->Send(kAllPlayers, Whole(1, quit, stranger->LocalId()));
    stranger->Send(kAllPlayers, Whole(2, "over", stranger->LocalId()));
    for (PComPort* port : {&other, &server}) EXPECT_THAT(HeardUntil(*port, "over"), testing::ElementsAre("over"));
    EXPECT_EQ(console.Err(), "Message retrieval: Quit from a player who has not entered\n");

    server.HoldPlace(stranger->LocalId());
    stranger->Send(kAllPlayers, Whole(3, quit, stranger->LocalId()));
    for (PComPort* port : {&other, &server}) EXPECT_THAT(HeardUntil(*port, quit), testing::ElementsAre(quit));
}

// A client behind a line that loses, delays, reorders and doubles datagrams sends states, which go as latest packets,
// and long messages in fragments, as the transport cuts them.
TEST(Sessions, TheHostPassesOnAllThatASoundClientSendsOverABadLine) {
    UsePrivateNetwork();
    ConsoleCapture console;
    PComPort server{kApplication}, other{kApplication}, sender{kApplication};
    const std::optional<host::Address> address = HostAt(server);
    ASSERT_TRUE(address && other.OpenSession(host::JoinSession(kApplication, *address)));
    const int relayPort = PrivatePortBase() + host::kSessionPorts;
    const BadLine line{
        relayPort, address->port, {.loss = 0.2, .jitter = std::chrono::milliseconds{80}, .duplicates = 0.1}};
    ASSERT_TRUE(sender.OpenSession(
        host::JoinSession(kApplication, {htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relayPort)})));

    const std::string filler(1000, 'f');
    for (int turn = 0; turn < 300; ++turn) {
        sender.Send(kAllPlayers, ByteWriter{}.Write(MessageType::kShipState).UInt32(turn).Data());
        if (turn % 10 == 0) sender.Send(kAllPlayers, AsBytes(std::to_string(turn) + filler));
        while (sender.HasPacket()) sender.Receive();
        host::real_clock::SleepMicroseconds(10'000);
    }
    sender.Send(kAllPlayers, AsBytes("over"));
    for (PComPort* port : {&other, &server}) {
        for (int turn = 0; turn < 300; turn += 10) EXPECT_TRUE(Hears(*port, std::to_string(turn) + filler)) << turn;
        EXPECT_TRUE(Hears(*port, "over"));
    }
    EXPECT_EQ(console.Err(), "");
    EXPECT_GT(line.Dropped(), 0);
}

}  // namespace
