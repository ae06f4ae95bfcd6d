#include <gmock/gmock.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <deque>
#include <future>
#include <random>
#include <set>
#include <thread>

#include "core/clock.h"
#include "host/clock/clock.h"
#include "host/clock/real_clock.h"
#include "host/net/discovery.h"
#include "host/net/endpoint.h"
#include "platform/net/com_port.h"
#include "platform/net/remote_process.h"
#include "support/bad_line.h"
#include "support/bare_host.h"
#include "support/console_capture.h"
#include "support/forging_relay.h"
#include "support/half_open.h"
#include "support/private_network.h"
#include "support/ticket.h"
#include "support/vanishing_caller.h"

namespace {

using Log = std::vector<std::string>;
using EventType = host::SessionEvent::Type;

// Notes down everything that arrives.
class Port : public PComPort {
public:
    static inline const host::ApplicationId kApplication{1, static_cast<std::uint32_t>(getpid()), 3, 4};

    explicit Port(std::uint32_t application = 1) : PComPort{{application, kTestRun, 3, 4}} { SelectProvider(0); }
    using PComPort::FindPlayerState;

    Log Drain() {
        while (HasPacket()) Take();
        return std::exchange(log_, {});
    }

    Log Await(std::size_t entries) {
        for (int waited = 0; log_.size() < entries && waited < 30'000;) {
            if (HasPacket()) {
                Take();
            } else {
                host::real_clock::SleepMicroseconds(1000);
                ++waited;
            }
        }
        return std::exchange(log_, {});
    }

    bool Find(int sessions) {
        for (int i = 0; i < 100 && SessionCount() < sessions; ++i) EnumSessions(100);
        return SessionCount() == sessions;
    }

private:
    static inline const auto kTestRun = static_cast<std::uint32_t>(getpid());

    void Take() {
        if (const auto m = Receive()) log_.push_back(std::to_string(m->sender) + ":" + std::string{AsText(m->bytes)});
    }
    void OnPlayerAdded(NetPlayerId id) override { log_.push_back("+" + std::to_string(id)); }
    void OnPlayerRemoved(NetPlayerId id) override { log_.push_back("-" + std::to_string(id)); }
    void OnSessionLost() override { log_.push_back("lost"); }

    Log log_;
};

// A session of the players 1 (local) and 2, whose other end is the test.
struct FakeSession : host::Session {
    host::PlayerId LocalId() const override { return 1; }
    std::vector<host::PlayerId> Players() const override { return {1, 2}; }
    bool Send(host::PlayerId, ByteSpan packet) override {
        sent.emplace_back(packet.begin(), packet.end());
        return true;
    }
    bool SendLatest(host::PlayerId, ByteSpan packet) override {
        latest.emplace_back(packet.begin(), packet.end());
        return true;
    }
    bool HasEvent() const override { return !events.empty(); }
    std::optional<host::SessionEvent> Receive() override {
        if (events.empty()) return std::nullopt;
        host::SessionEvent event = events.front();
        events.pop_front();
        return event;
    }

    std::vector<ByteBuffer> sent;
    std::vector<ByteBuffer> latest;
    std::deque<host::SessionEvent> events;
};

struct Packet {
    std::uint32_t type = 0x2001;
    std::string text;
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    std::uint32_t total = length;
    std::uint32_t offset = 0;
    std::uint32_t sequence = 1;
    NetPlayerId sender = 2;
    std::uint32_t checksum = 0;  // right for fewer than four bytes, and for two equal words

    ByteBuffer Bytes() const {
        ByteWriter out;
        out.UInt32(type).UInt32(length).UInt32(total).UInt32(offset).UInt32(sequence).Int32(sender);
        return out.UInt32(0).UInt32(checksum).UInt32(0).Bytes(AsBytes(text)).Data();
    }
};

Packet Acknowledgement(std::uint8_t sequence, NetPlayerId sender) {
    return {.type = 0x2003, .text{char(sequence), 0, 0, 0}, .sequence = 0, .sender = sender, .checksum = sequence};
}

class Transport : public testing::Test {
protected:
    Transport() { port.OpenSession(std::unique_ptr<FakeSession>{session}); }

    void Post(const ByteBuffer& packet, NetPlayerId from = 2) {
        session->events.push_back({EventType::kPacket, from, packet});
    }
    Log Deliver(std::initializer_list<Packet> packets) {
        for (const Packet& packet : packets) Post(packet.Bytes(), packet.sender);
        return port.Drain();
    }

    ConsoleCapture console;
    Port port;
    FakeSession* session = new FakeSession;
};

TEST_F(Transport, MessagesAreCutIntoCheckedFragments) {
    const std::string full(476, 'a');
    for (const std::string& message : {std::string{}, full, full + "\1\2\3\4\1\1\1\1xy"})
        port.Send(2, AsBytes(message));
    EXPECT_FALSE(port.Send(2, ByteBuffer(65537)));
    const std::vector expected{
        Packet{.sequence = 1, .sender = 1}.Bytes(),
        Packet{.text = full, .sequence = 2, .sender = 1, .checksum = 0x61616161}.Bytes(),
        Packet{.text = full, .total = 486, .sequence = 3, .sender = 1, .checksum = 0x61616161}.Bytes(),
        Packet{.text = "\1\2\3\4\1\1\1\1xy",
               .total = 486,
               .offset = 476,
               .sequence = 3,
               .sender = 1,
               .checksum = 0x05020300}
            .Bytes(),
    };
    EXPECT_EQ(session->sent, expected);
}

TEST_F(Transport, StatesGoAsLatestPacketsWhenTheyFitOneAndAllElseReliably) {
    const auto message = [](MessageType type, std::size_t size) {
        return ByteWriter{}.Write(type).Zeros(size - sizeof type).Data();
    };
    for (const ByteBuffer& sent : {message(MessageType::kPlayerState, 360), message(MessageType::kShipState, 44),
                                   message(MessageType::kKill, 12), message(MessageType::kShipState, 477)}) {
        port.Send(2, sent);
    }
    const auto types = [](const std::vector<ByteBuffer>& packets) {
        std::vector<std::uint32_t> found;
        for (const ByteBuffer& packet : packets) found.push_back(ByteReader{ByteSpan{packet}.subspan(36)}.UInt32());
        return found;
    };
    EXPECT_EQ(types(session->latest), (std::vector<std::uint32_t>{11, 12}));
    EXPECT_EQ(types(session->sent), (std::vector<std::uint32_t>{13, 12, 0})) << "the last two: fragments of one";
}

TEST_F(Transport, FragmentsArePlacedByOffsetAndCountedOnce) {
    const Packet head{.text = "ab", .total = 4}, tail{.text = "cd", .total = 4, .offset = 2};
    EXPECT_EQ(Deliver({tail, tail, {.text = "ab", .total = 5}}), Log{});
    EXPECT_EQ(Deliver({{.text = "x", .sequence = 2}, head}), (Log{"2:x", "2:abcd"}));

    Deliver({head});
    for (std::uint32_t sequence = 2; sequence <= 17; ++sequence)
        Deliver({{.text = "a", .total = 2, .sequence = sequence}});
    EXPECT_EQ(Deliver({tail}), Log{}) << "the oldest of seventeen is given up";
    session->events.push_back({EventType::kPlayerDestroyed, 2});
    EXPECT_EQ(Deliver({head}), Log{"-2"}) << "and all of a player who leaves";
}

TEST_F(Transport, MalformedPacketsAreDroppedWithOneLine) {
    const std::pair<ByteBuffer, const char*> cases[] = {
        {ByteBuffer(35), "Bad packet size"},
        {Packet{.text = std::string(513, '\0')}.Bytes(), "Bad packet size"},
        {Packet{.text = "ab", .length = 3}.Bytes(), "Bad packet size"},
        {Packet{.type = 0x31}.Bytes(), "Bad packet type"},
        {Packet{.sender = 1}.Bytes(), "Bad sender"},
        {Packet{.text = "abcd"}.Bytes(), "Bad CRC"},
        {Packet{.total = 65537}.Bytes(), "Bad length"},
        {Packet{.text = "ab", .offset = 0xFFFFFFFF}.Bytes(), "Bad length"},
        {Packet{.type = 0x2003, .text = "abc"}.Bytes(), "Bad length"},
    };
    for (const auto& [packet, reason] : cases) {
        console.Clear();
        Post(packet);
        EXPECT_EQ(port.Drain(), Log{}) << reason;
        EXPECT_EQ(console.Err(), std::string{"Message retrieval: "} + reason + "\n");
    }
}

TEST_F(Transport, ReliableMessagesAreAcknowledgedAndTakenInSequence) {
    const auto reliable = [](std::uint32_t sequence) {
        return Packet{.type = 0x2002, .text = "r", .sequence = sequence};
    };
    EXPECT_EQ(Deliver({reliable(1), reliable(1), reliable(3)}), Log{"2:r"});
    EXPECT_EQ(session->sent, std::vector(2, Acknowledgement(1, 1).Bytes()));
    EXPECT_EQ(console.Err(), "Wrong msg ! (msg is 1, expected is 2)\nWrong msg ! (msg is 3, expected is 2)\n");
    EXPECT_EQ(Deliver({{.type = 0x2002, .sender = 9}, Acknowledgement(1, 9)}), Log{});

    port.CloseSession();
    port.OpenSession(std::unique_ptr<FakeSession>{session = new FakeSession});
    EXPECT_EQ(Deliver({reliable(1)}), Log{"2:r"}) << "a new session starts afresh";
}

TEST_F(Transport, WhatIsNotAcknowledgedWithinASecondIsSentAgain) {
    for (const std::uint32_t sequence : {4, 5, 6})
        port.FindPlayerState(2)->pending.push_back({sequence, GetMicroseconds(), {'p'}});
    Deliver({Acknowledgement(5, 2)});
    host::SleepMilliseconds(1001);
    port.Receive();
    port.Receive();
    EXPECT_EQ(session->sent,
              std::vector<ByteBuffer>{(Packet{.type = 0x2002, .text = "p", .sequence = 6, .sender = 1}.Bytes())});
}

TEST_F(Transport, PollingDispatchesByTypeUntilAReceiverClosesTheSession) {
    static Log received;
    received.clear();  // for a test that is run again
    const PRemoteProcess kill{MessageType::kKill, [](ByteSpan payload, NetPlayerId) {
                                  received.emplace_back(AsText(payload));
                                  if (AsText(payload) == "end") CurrentComPort->CloseSession();
                              }};
    kill.Send({});
    EXPECT_EQ(console.Err(), "PComPort no set in PRemoteProcess\n");
    console.Clear();

    CurrentComPort = &port;
    kill.Send(AsBytes("hi"));
    const auto message = [](std::uint8_t type, NetPlayerId sender, const char* payload) {
        return Packet{.text = std::string{char(type), 0, 0, 0} + payload, .sender = sender, .checksum = type}.Bytes();
    };
    EXPECT_EQ(session->sent, std::vector<ByteBuffer>{message(13, 1, "hi")});

    for (const ByteBuffer& packet :
         {message(kMessageTypeCount, 2, ""), Packet{.text = "\15"}.Bytes(), message(14, 2, ""), message(13, 2, "a"),
          message(13, 2, "end"), message(13, 2, "b")}) {
        Post(packet);
    }
    PollRemoteProcesses();
    EXPECT_EQ(received, (Log{"a", "end"}));
    EXPECT_EQ(console.Err(), "Message retrieval: Bad message type\nMessage retrieval: Bad message type\n");
}

TEST(Sessions, HostsOnOneMachineAreFoundByTheirOwnApplicationUntilFull) {
    UsePrivateNetwork();
    Port first, stranger{2}, second, seeker;
    ASSERT_TRUE(first.HostSession("first") && stranger.HostSession("stranger") && second.HostSession("second"));
    EXPECT_FALSE(first.HostSession("again"));
    first.HoldPlace(host::kHostId);
    ASSERT_TRUE(seeker.Find(2));
    EXPECT_TRUE(seeker.SessionName(0) == "first" && seeker.SessionName(1) == "second" && seeker.SessionName(2) == "");
    EXPECT_EQ(seeker.SessionPlayerCount(0), 1);

    std::deque<Port> guests(15);
    for (Port& guest : guests) {
        ASSERT_TRUE(guest.Find(2) && guest.JoinSession(0));
        first.HoldPlace(guest.LocalPlayerId());
    }
    EXPECT_EQ(guests.back().PlayerCount(), 16);
    Port latecomer;
    ASSERT_TRUE(latecomer.Find(1));
    EXPECT_TRUE(latecomer.SessionName(0) == "second");
}

TEST(Sessions, MessagesAndNoticesArriveInOrderAndNeverEcho) {
    UsePrivateNetwork();
    Port server, early, late;
    ASSERT_TRUE(server.HostSession("s"));
    // Each is let in once a word comes after its answer, so the second comes only once the first is in.
    ASSERT_TRUE(early.Find(1) && early.JoinSession(0));
    ASSERT_EQ(server.Await(1), Log{"+2"});
    ASSERT_TRUE(late.Find(1) && late.JoinSession(0));

    Log toAll{"+3"};
    for (const std::size_t size : {0, 1, 476, 477, 65536, 952, 65535}) {
        std::string text(size, 0);
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 + i / 251);
        ASSERT_TRUE(late.Send(kAllPlayers, AsBytes(text)));
        toAll.push_back("3:" + text);
    }
    ASSERT_TRUE(late.Send(2, AsBytes("aside")));
    EXPECT_FALSE(late.Send(3, {}) || late.Send(9, {}));
    EXPECT_EQ(late.Drain(), Log{});
    late.CloseSession();

    EXPECT_TRUE(early.Await(toAll.size()) == toAll);
    EXPECT_EQ(early.Await(2), (Log{"3:aside", "-3"}));
    EXPECT_TRUE(server.Await(toAll.size()) == toAll);
    EXPECT_EQ(server.Await(1), Log{"-3"});

    server.Send(kAllPlayers, AsBytes("bye"));
    server.CloseSession();
    EXPECT_EQ(early.Await(2), (Log{"1:bye", "lost"}));
}

// Far more players than a connection has room for streams of latest packets come and go while one stays. It sends to
// each of them once more after the host has seen them go, as a frame still on its way would come.
TEST(Sessions, TheLatestPacketsOfEachNewcomerArriveHoweverManyHaveGone) {
    UsePrivateNetwork();
    Port server, stayer;
    ASSERT_TRUE(server.HostSession("s"));
    ASSERT_TRUE(stayer.Find(1) && stayer.JoinSession(0));
    ASSERT_EQ(server.Await(1), Log{"+2"});
    for (int comer = 3; comer < 3 + 2 * host::kMostPlayers; ++comer) {
        const ByteBuffer state = ByteWriter{}.Write(MessageType::kShipState).UInt32(comer).Data();
        const std::string id = std::to_string(comer), text{AsText(state)};
        {
            Port visitor;
            ASSERT_TRUE(visitor.Find(1) && visitor.JoinSession(0));
            visitor.Send(kAllPlayers, state);
            ASSERT_EQ(stayer.Await(2), (Log{"+" + id, id + ":" + text}));
            stayer.Send(comer, state);
            ASSERT_EQ(visitor.Await(1), Log{"2:" + text});
        }
        ASSERT_EQ(server.Await(3), (Log{"+" + id, id + ":" + text, "-" + id}));
        stayer.Send(comer, state);
        ASSERT_EQ(stayer.Await(1), Log{"-" + id});
    }
}

TEST(Sessions, AClientThatTheHostDropsHearsOfItAtOnce) {
    UsePrivateNetwork();
    Port server, dropped, other;
    ASSERT_TRUE(server.HostSession("s"));
    ASSERT_TRUE(dropped.Find(1) && dropped.JoinSession(0) && other.Find(1) && other.JoinSession(0));
    // Each is let in once a word comes after its answer, which may make the second the first.
    EXPECT_THAT(server.Await(2), testing::UnorderedElementsAre("+2", "+3"));
    // A cut throws away what is still on its way to the client.
    EXPECT_EQ(dropped.Await(1), Log{"+3"});

    const std::uint64_t start = host::real_clock::Microseconds();
    server.DropPlayer(2);
    EXPECT_EQ(dropped.Await(1), Log{"lost"});
    EXPECT_LT(host::real_clock::Microseconds() - start, host::Endpoint::kSilenceMicroseconds / 2)
        << "told, rather than left to notice the silence";
    EXPECT_EQ(other.Await(1), Log{"-2"});
    EXPECT_EQ(server.Await(1), Log{"-2"});
}

// A host that leaves at once after sending more than a slow line carries in a few seconds: a client that keeps
// answering hears all of it, the last word included, before it hears that the session is lost.
TEST(Sessions, AHostThatLeavesStaysUntilAClientThatKeepsAnsweringHasHadAllThatItSent) {
    UsePrivateNetwork();
    BareHost bare{Port::kApplication};
    ASSERT_TRUE(bare.address);
    const int relayPort = PrivatePortBase() + host::kSessionPorts;
    const BadLine line{relayPort, bare.address->port, {.loss = 0, .delay = std::chrono::milliseconds{300}}};
    const auto player =
        host::JoinSession(Port::kApplication, {htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relayPort)});
    ASSERT_TRUE(player);
    for (const std::uint64_t end = host::real_clock::Microseconds() + 5'000'000;
         bare.session->Players().size() < 2 && host::real_clock::Microseconds() < end;) {
        bare.session->Receive();
        host::real_clock::SleepMicroseconds(1000);
    }
    ASSERT_EQ(bare.session->Players().size(), 2u);

    const std::array<std::uint8_t, host::kLargestPacket> bulk{};
    constexpr int kPackets = 800;  // some 3 s of the line
    for (int i = 0; i < kPackets; ++i) ASSERT_TRUE(bare.session->Send(player->LocalId(), bulk));
    ASSERT_TRUE(bare.session->Send(player->LocalId(), std::array<std::uint8_t, 1>{'!'}));
    auto leaving = std::async(std::launch::async, [&] { bare.session.reset(); });

    int packets = 0;
    bool lastWord = false;
    for (const std::uint64_t end = host::real_clock::Microseconds() + 30'000'000;
         !lastWord && host::real_clock::Microseconds() < end;) {
        const auto event = player->Receive();
        if (!event) {
            host::real_clock::SleepMicroseconds(1000);
        } else if (event->type == EventType::kSessionLost) {
            break;
        } else if (event->type == EventType::kPacket) {
            lastWord = event->packet.size() == 1;
            packets += !lastWord;
        }
    }
    leaving.get();
    EXPECT_EQ(packets, kPackets);
    EXPECT_TRUE(lastWord);
}

TEST(Sessions, ThePacketsOfAClientThatFailTheirCheckReachNobodyAndAreToldOfOnce) {
    UsePrivateNetwork();
    ConsoleCapture console;
    Port server, other;
    ASSERT_TRUE(server.HostSession("s"));
    const auto found = host::FindSessions(Port::kApplication, 200);
    ASSERT_TRUE(found && found->size() == 1);
    const auto faulty = host::JoinSession(Port::kApplication, found->front().address);
    ASSERT_TRUE(faulty && other.Find(1) && other.JoinSession(0));
    // Each is let in once a word comes after its answer, which may make the second the first.
    EXPECT_THAT(server.Await(2), testing::UnorderedElementsAre("+2", "+3"));

    for (int i = 0; i < 5; ++i) faulty->Send(kAllPlayers, Packet{.text = "abcd", .sender = 2}.Bytes());
    faulty->Send(kAllPlayers, Packet{.text = "ab", .sender = 2}.Bytes());
    EXPECT_EQ(other.Await(1), Log{"2:ab"});
    EXPECT_EQ(server.Await(1), Log{"2:ab"});
    EXPECT_EQ(console.Err(), "Message retrieval: Bad CRC\n") << "from the host, and from nobody else";
}

// A client floods the host, whose owner takes nothing meanwhile, until the host's queue is full; another speaks then.
TEST(Sessions, AClientThatFloodsTheHostIsCutAndNobodyElse) {
    UsePrivateNetwork();
    Port server, other;
    ASSERT_TRUE(server.HostSession("s"));
    const auto found = host::FindSessions(Port::kApplication, 200);
    ASSERT_TRUE(found && found->size() == 1);
    ASSERT_TRUE(other.Find(1) && other.JoinSession(0));
    const auto flooder = host::JoinSession(Port::kApplication, found->front().address);
    ASSERT_TRUE(flooder);
    // Each is let in once a word comes after its answer, which may make the second the first.
    EXPECT_THAT(server.Await(2), testing::UnorderedElementsAre("+2", "+3"));

    const ByteBuffer drop = Packet{.text = "d", .sender = 3}.Bytes();
    bool cut = false;
    for (const std::uint64_t end = host::real_clock::Microseconds() + 120'000'000;
         !cut && host::real_clock::Microseconds() < end;) {
        for (int i = 0; i < 1000; ++i) flooder->SendLatest(host::kHostId, drop);
        while (const auto event = flooder->Receive()) cut |= event->type == EventType::kSessionLost;
    }
    ASSERT_TRUE(cut);
    other.Send(host::kHostId, AsBytes("still here"));

    Log heard;
    while (heard.empty() || heard.back() != "2:still here") {
        const Log next = server.Await(1);
        if (next.empty()) break;
        if (next.front() != "3:d") heard.push_back(next.front());
    }
    EXPECT_EQ(heard, (Log{"-3", "2:still here"}));
    EXPECT_EQ(other.Await(2), (Log{"+3", "-3"}));
}

// A client fills the host's queue nearly to the top and leaves, and more come and go after it than the host remembers
// of those who went; the queue is full when another speaks. The one who filled it is not there to be cut, and its
// packets go instead of the speaker.
TEST(Sessions, APlayerWhoFilledTheQueueAndLeftCutsNobody) {
    UsePrivateNetwork();
    const BareHost bare{Port::kApplication};
    ASSERT_TRUE(bare.address);
    host::Session& server = *bare.session;
    const host::Address address = *bare.address;
    const auto speaker = host::JoinSession(Port::kApplication, address);
    ASSERT_TRUE(speaker);

    constexpr int kFlood = 99'900;  // of the 100,000 that the queue holds
    constexpr int kPassersBy = 40;
    constexpr int kSpoken = 200;
    {
        const auto flooder = host::JoinSession(Port::kApplication, address);
        ASSERT_TRUE(flooder);
        const std::array<std::uint8_t, 1> drop{'d'};
        for (int i = 0; i < kFlood; ++i) ASSERT_TRUE(flooder->Send(host::kHostId, drop));
    }
    for (int i = 0; i < kPassersBy; ++i) ASSERT_TRUE(host::JoinSession(Port::kApplication, address));
    const std::array<std::uint8_t, 1> word{'w'};
    for (int i = 0; i < kSpoken; ++i) ASSERT_TRUE(speaker->Send(host::kHostId, word));

    int heard = 0, destroyed = 0;
    bool speakerGone = false;
    for (const std::uint64_t end = host::real_clock::Microseconds() + 30'000'000;
         (heard < kSpoken || destroyed < 1 + kPassersBy) && host::real_clock::Microseconds() < end;) {
        const auto event = server.Receive();
        if (!event) {
            host::real_clock::SleepMicroseconds(1000);
            continue;
        }
        const bool fromSpeaker = event->player == speaker->LocalId();
        heard += event->type == EventType::kPacket && fromSpeaker;
        destroyed += event->type == EventType::kPlayerDestroyed;
        speakerGone |= event->type == EventType::kPlayerDestroyed && fromSpeaker;
    }
    EXPECT_EQ(heard, kSpoken);
    EXPECT_FALSE(speakerGone);
    while (const auto event = speaker->Receive()) EXPECT_NE(event->type, EventType::kSessionLost);
}

// A socket on loopback that connects to `server` with a ticket, as the game's client does, and does nothing more of
// itself.
struct BareCaller {
    explicit BareCaller(const host::Address& server) {
        const ENetAddress local{htonl(INADDR_LOOPBACK), ENET_PORT_ANY};
        const ENetAddress remote{server.ip, server.port};
        socket.reset(enet_host_create(&local, 1, 2, 0, 0));
        if (!socket) return;
        host::SignDatagrams(*socket);
        const auto ticket = TicketFrom(socket->socket, remote, host::ConnectionTag(Port::kApplication), 5000);
        if (ticket) peer = enet_host_connect(socket.get(), &remote, 2, *ticket);
    }

    // The kind of the frame that comes within `milliseconds`, if one does.
    std::optional<host::Frame::Kind> Hear(enet_uint32 milliseconds) const {
        ENetEvent event;
        if (enet_host_service(socket.get(), &event, milliseconds) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE) {
            return std::nullopt;
        }
        const auto kind = static_cast<host::Frame::Kind>(event.packet->data[0]);
        enet_packet_destroy(event.packet);
        return kind;
    }

    std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> socket{nullptr, enet_host_destroy};
    ENetPeer* peer = nullptr;
};

// A host of the transport alone, and a bare caller that has connected to it.
class SessionsWithABareCaller : public testing::Test {
protected:
    void SetUp() override {
        UsePrivateNetwork();
        bare.emplace(Port::kApplication);
        ASSERT_TRUE(bare->address);
        bareCaller.emplace(*bare->address);
        ASSERT_TRUE(bareCaller->peer);
    }

    std::optional<BareHost> bare;
    std::optional<BareCaller> bareCaller;
};

// A caller that has not answered its welcome hears nothing else, however much is sent to everyone, and of nobody who
// comes or goes.
TEST_F(SessionsWithABareCaller, ACallerThatHasNotAnsweredHearsNothingButItsWelcome) {
    host::Session& server = *bare->session;
    const BareCaller& caller = *bareCaller;

    std::vector<host::Frame::Kind> heard;
    const std::array<std::uint8_t, 1> news{'n'};
    const auto listen = [&](std::uint64_t microseconds) {
        for (const std::uint64_t end = host::real_clock::Microseconds() + microseconds;
             host::real_clock::Microseconds() < end;) {
            server.Send(host::kEveryoneElse, news);
            server.SendLatest(host::kEveryoneElse, news);
            if (const auto kind = caller.Hear(5)) {
                heard.push_back(*kind);
                if (heard.size() == 1) return;
            }
        }
    };
    listen(5'000'000);
    ASSERT_EQ(heard, std::vector{host::Frame::Kind::kWelcome});
    auto player = host::JoinSession(Port::kApplication, *bare->address);
    ASSERT_TRUE(player);
    listen(500'000);
    player.reset();
    listen(500'000);
    EXPECT_EQ(heard, std::vector{host::Frame::Kind::kWelcome});
}

// A caller that sends a packet in the datagram of its answer, as a joiner whose owner speaks at once may, is let in
// with the next datagram that comes from it, and only then is the packet passed on, from it.
TEST_F(SessionsWithABareCaller, WhatCameWithANewcomersAnswerIsPassedOnOnceItIsLetIn) {
    host::Session& server = *bare->session;
    const BareCaller& caller = *bareCaller;
    bool welcomed = false;
    for (const std::uint64_t end = host::real_clock::Microseconds() + 5'000'000;
         !welcomed && host::real_clock::Microseconds() < end;) {
        welcomed = caller.Hear(5) == host::Frame::Kind::kWelcome;
    }
    ASSERT_TRUE(welcomed);

    AnswerWelcome(*caller.peer);
    // Kind, target (the host), payload.
    const std::array<std::uint8_t, 7> packet{
        static_cast<std::uint8_t>(host::Frame::Kind::kPacket), 1, 0, 0, 0, 'h', 'i'};
    enet_peer_send(caller.peer, 0, enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(caller.socket.get());
    const auto heard = [&](std::uint64_t microseconds) {
        Log log;
        for (const std::uint64_t end = host::real_clock::Microseconds() + microseconds;
             host::real_clock::Microseconds() < end;) {
            if (const auto event = server.Receive()) {
                const bool created = event->type == EventType::kPlayerCreated;
                log.push_back(created ? "+" + std::to_string(event->player)
                                      : std::to_string(event->player) + ":" +
                                            std::string{event->packet.begin(), event->packet.end()});
                if (log.size() == 2) break;
            }
            host::real_clock::SleepMicroseconds(1000);
        }
        return log;
    };
    EXPECT_EQ(heard(300'000), Log{});
    enet_peer_ping(caller.peer);
    enet_host_flush(caller.socket.get());
    EXPECT_EQ(heard(5'000'000), (Log{"+2", "2:hi"}));
}

// Where `server` hosts a session, if it can and the session is found alone.
std::optional<host::Address> HostAlone(Port& server) {
    if (!server.HostSession("s")) return std::nullopt;
    const auto found = host::FindSessions(Port::kApplication, 200);
    if (!found || found->size() != 1) return std::nullopt;
    return found->front().address;
}

// States every turn of 20 ms and a reliable message every fifth, from the host to a client behind a line that loses
// every fifth datagram and delays each by 20 to 180 ms. Waits are counted in turns, which a busy machine only
// stretches.
TEST(Sessions, OverAVeryLossyLineStatesNeverWaitAndNobodyIsDropped) {
    UsePrivateNetwork();
    Port server;
    const auto found = HostAlone(server);
    ASSERT_TRUE(found);
    const int relayPort = PrivatePortBase() + host::kSessionPorts;
    const BadLine line{relayPort, found->port, {.loss = 0.2, .jitter = std::chrono::milliseconds{80}}};
    Port client;
    ASSERT_TRUE(client.OpenSession(
        host::JoinSession(Port::kApplication, {htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relayPort)})));
    ASSERT_EQ(server.Await(1), Log{"+2"});

    constexpr std::uint32_t kTurns = 200;
    std::uint32_t newest = 0, reliable = 0, longestWait = 0, heardIn = 0;
    for (std::uint32_t turn = 1; turn <= kTurns; ++turn) {
        server.Send(2, ByteWriter{}.Write(MessageType::kPlayerState).UInt32(turn).Data());
        if (turn % 5 == 0) server.Send(2, ByteWriter{}.Write(MessageType::kKill).UInt32(turn / 5).Data());
        for (const std::uint64_t until = host::real_clock::Microseconds() + 20'000;
             host::real_clock::Microseconds() < until;) {
            const auto message = client.HasPacket() ? client.Receive() : std::nullopt;
            if (!message) {
                host::real_clock::SleepMicroseconds(1000);
                continue;
            }
            ByteReader in{message->bytes};
            const auto type = in.Read<MessageType>();
            const std::uint32_t count = in.UInt32();
            if (type == MessageType::kKill) {
                EXPECT_EQ(count, ++reliable) << "in order, once";
                continue;
            }
            EXPECT_GT(count, newest) << "never a copy, nor one that was overtaken";
            newest = count;
            longestWait = std::max(longestWait, turn - heardIn);
            heardIn = turn;
        }
    }
    EXPECT_LT(longestWait, 25u) << "half a second";
    EXPECT_GT(newest, kTurns / 2);
    EXPECT_GT(reliable, kTurns / 20);
    // What the line still holds may yet arrive, but no notice that somebody went.
    const auto isNotice = [](const std::string& entry) { return entry == "lost" || entry.starts_with('-'); };
    EXPECT_EQ(std::ranges::count_if(client.Drain(), isNotice), 0);
    EXPECT_EQ(std::ranges::count_if(server.Drain(), isNotice), 0);
    EXPECT_GT(line.Dropped(), 0);
}

// A client that stops answering once it has entered, as behind a line that has gone dead for a while: the host sends
// its packet again and again, never waiting long between tries, so that it arrives soon after the line comes back.
TEST(Sessions, APacketThatIsNotAcknowledgedIsSentAgainAtLeastEveryHalfSecond) {
    UsePrivateNetwork();
    Port server;
    const auto found = HostAlone(server);
    ASSERT_TRUE(found);
    const ENetAddress local{htonl(INADDR_LOOPBACK), ENET_PORT_ANY}, remote{found->ip, found->port};
    const std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> client{enet_host_create(&local, 1, 2, 0, 0),
                                                                         enet_host_destroy};
    ASSERT_TRUE(client);
    host::SignDatagrams(*client);
    const auto ticket = TicketFrom(client->socket, remote, host::ConnectionTag(Port::kApplication), 5000);
    ENetPeer* const peer = ticket ? enet_host_connect(client.get(), &remote, 2, *ticket) : nullptr;
    ASSERT_TRUE(peer);
    ENetEvent event{};
    while (event.type != ENET_EVENT_TYPE_RECEIVE) ASSERT_GT(enet_host_service(client.get(), &event, 5000), 0);
    enet_packet_destroy(event.packet);
    AnswerWelcome(*peer);
    enet_host_flush(client.get());  // the welcome's acknowledgement and the answer
    // The host lets it in once it has said a word after its answer: the last words from the client.
    for (const std::uint64_t end = host::real_clock::Microseconds() + 200'000;
         host::real_clock::Microseconds() < end;) {
        enet_host_service(client.get(), &event, 10);
    }
    ASSERT_EQ(server.Await(1), Log{"+2"});

    server.Send(2, AsBytes("r"));
    std::vector<std::uint64_t> tries;
    for (const std::uint64_t end = host::real_clock::Microseconds() + 3'000'000;
         host::real_clock::Microseconds() < end;) {
        std::array<std::uint8_t, 1500> datagram;
        ENetBuffer buffer{datagram.data(), datagram.size()};
        ENetAddress sender;
        if (enet_socket_receive(client->socket, &sender, &buffer, 1) > 0) {
            tries.push_back(host::real_clock::Microseconds());
        } else {
            host::real_clock::SleepMicroseconds(1000);
        }
    }
    ASSERT_GT(tries.size(), 5u);
    std::uint64_t longest = 0;
    for (std::size_t i = 1; i < tries.size(); ++i) longest = std::max(longest, tries[i] - tries[i - 1]);
    EXPECT_LT(longest, 800'000u) << "the library alone would double the wait each time";
}

// A line so slow that a connection takes over two seconds to be made, one that loses so much that it takes a few tries,
// and a host that reads each connect far later than the question for its ticket, as one that a crowd keeps busy does.
// A client waits for as long as the host gives the connection.
TEST(Sessions, JoinsGetInOverSlowAndLossyLines) {
    UsePrivateNetwork();
    Port server;
    const auto found = HostAlone(server);
    ASSERT_TRUE(found);
    const int relayPort = PrivatePortBase() + host::kSessionPorts;
    const host::Address relay{htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relayPort)};
    const std::pair<LineFaults, int> cases[] = {
        {{.loss = 0, .delay = std::chrono::milliseconds{1100}}, 1},
        {{.loss = 0.2, .jitter = std::chrono::milliseconds{80}}, 10},
        {{.loss = 0, .delay = {}, .connectLate = std::chrono::milliseconds{700}}, 1},
    };
    for (const auto& [faults, joins] : cases) {
        const BadLine line{relayPort, found->port, faults};
        for (int join = 0; join < joins; ++join) {
            EXPECT_TRUE(host::JoinSession(Port::kApplication, relay))
                << faults.delay.count() << " ms, connects " << faults.connectLate.count() << " ms later, join " << join;
        }
    }
}

// Connections that are begun from many addresses and never finished, as from a forged sender.
// From `sources` loopback addresses counting up from `first`, until it is stopped.
void HalfOpenConnects(const host::Address& server, std::uint32_t first, int sources, const std::stop_token& stop) {
    std::mt19937 random;
    while (!stop.stop_requested()) {
        KnockAndRun(htonl(first + random() % sources), {server.ip, server.port}, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds{4});
    }
}

// Whether the flood comes in the names of others or of the player's own address.
TEST(Sessions, AFloodOfHalfOpenConnectsKeepsNobodyOut) {
    UsePrivateNetwork();
    for (const auto& [first, sources] : {std::pair{0x7F000002u, 8}, std::pair{0x7F000001u, 1}}) {
        Port server;
        ASSERT_TRUE(server.HostSession("s"));
        const auto found = host::FindSessions(Port::kApplication, 200);
        ASSERT_TRUE(found && found->size() == 1);
        std::jthread flood{
            [&](const std::stop_token& stop) { HalfOpenConnects(found->front().address, first, sources, stop); }};
        std::this_thread::sleep_for(std::chrono::milliseconds{1000});
        Port during;
        EXPECT_TRUE(during.Find(1) && during.JoinSession(0)) << sources;
        flood.request_stop();
        flood.join();
        Port after;
        EXPECT_TRUE(after.Find(1) && after.JoinSession(0)) << sources;
    }
}

// Connects forged in the name of a player's own address, a thousand a second, while the player's line takes 50 ms each
// way, so that its connect is under way for long: a forged sender never sees the ticket that a connect must quote.
TEST(Sessions, ConnectsForgedInAPlayersNameKeepItNotOutOverASlowLine) {
    UsePrivateNetwork();
    Port server;
    const auto found = HostAlone(server);
    ASSERT_TRUE(found);
    const int relayPort = PrivatePortBase() + host::kSessionPorts;
    const BadLine line{relayPort, found->port, {.loss = 0, .delay = std::chrono::milliseconds{50}}};
    std::jthread flood{[&](const std::stop_token& stop) {
        const ENetAddress to{found->ip, found->port};
        for (auto next = std::chrono::steady_clock::now(); !stop.stop_requested();
             next += std::chrono::milliseconds{1}) {
            std::this_thread::sleep_until(next);
            KnockAndRun(htonl(INADDR_LOOPBACK), to, host::ConnectionTag(Port::kApplication));
        }
    }};
    std::this_thread::sleep_for(std::chrono::milliseconds{200});
    const host::Address relay{htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relayPort)};
    EXPECT_TRUE(host::JoinSession(Port::kApplication, relay));
}

// What reaches a host that hands out tickets and gives up every connect with a farewell.
struct GivenUp {
    std::set<std::uint32_t> connects;  // their connection numbers
    std::set<std::uint16_t> ports;     // that they came from
    bool quotedTickets = true;
};

GivenUp GiveUpConnects(int socket, const std::future<std::unique_ptr<host::Session>>& join) {
    constexpr std::uint32_t kTicket = 0x7E57;
    const std::uint32_t tag = host::ConnectionTag(Port::kApplication);
    GivenUp givenUp;
    while (join.wait_for(std::chrono::milliseconds{1}) != std::future_status::ready) {
        std::array<std::uint8_t, 1500> datagram;
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        const auto size = recvfrom(socket, datagram.data(), datagram.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&sender), &length);
        const auto answer = [&](const auto& bytes) {
            sendto(socket, &bytes, sizeof bytes, 0, reinterpret_cast<const sockaddr*>(&sender), length);
        };
        if (const auto question = size > 0 ? host::Ticket::Parse(ByteSpan{datagram}.first(size), tag) : std::nullopt) {
            answer(host::Ticket{.tag = tag, .word = question->word, .number = kTicket});
            continue;
        }
        // A connect asks for an acknowledgement, so the header carries the time that it was sent; its checksum follows.
        constexpr std::size_t kCommandAt = sizeof(ENetProtocolHeader) + sizeof(enet_uint32);
        if (size < static_cast<ssize_t>(kCommandAt + sizeof(ENetProtocolConnect)) ||
            (datagram[kCommandAt] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) {
            continue;
        }
        ENetProtocolConnect connect;
        std::memcpy(&connect, &datagram[kCommandAt], sizeof connect);
        givenUp.connects.insert(connect.connectID);
        givenUp.ports.insert(ntohs(sender.sin_port));
        givenUp.quotedTickets = givenUp.quotedTickets && ENET_NET_TO_HOST_32(connect.data) == kTicket;
        answer(std::array<std::uint32_t, 2>{0x2E564B53, connect.connectID});  // "SKV.", the farewell
    }
    return givenUp;
}

// Before the client has heard any answer to its connect, as when the answer was lost. It tries again from the same
// socket, a few times a second, so that a host that gives every try up is not flooded by them.
TEST(Sessions, AClientWhoseConnectTheHostGivesUpTriesAgainUntilItsJoinEnds) {
    UsePrivateNetwork();
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    auto join = std::async(std::launch::async, [&] {
        return host::JoinSession(Port::kApplication, {address.sin_addr.s_addr, ntohs(address.sin_port)});
    });
    const GivenUp givenUp = GiveUpConnects(socket, join);
    EXPECT_GT(givenUp.connects.size(), 1u);
    EXPECT_LE(givenUp.connects.size(), 21u) << "one a quarter of a second in five seconds, and the first";
    EXPECT_EQ(givenUp.ports.size(), 1u);
    EXPECT_TRUE(givenUp.quotedTickets);
    EXPECT_FALSE(join.get());
    close(socket);
}

// A stranger answers the client's first question for a ticket, word and all, before the host does. The client waits on
// for the host's answer, and connects with it at once rather than at its next question, a quarter of a second later.
TEST(Sessions, ATicketFromAStrangerKeepsTheClientWaitingForTheHostsOwn) {
    UsePrivateNetwork();
    const auto bound = [] {
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t length = sizeof address;
        bind(socket, reinterpret_cast<const sockaddr*>(&address), length);
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        return std::pair{socket, address};
    };
    const auto [hostSocket, hostAddress] = bound();
    const auto [strangerSocket, strangerAddress] = bound();
    auto join = std::async(std::launch::async, [&] {
        return host::JoinSession(Port::kApplication, {hostAddress.sin_addr.s_addr, ntohs(hostAddress.sin_port)});
    });
    const std::uint32_t tag = host::ConnectionTag(Port::kApplication);
    std::optional<std::uint64_t> askedAt, connectedAt;
    while (!connectedAt && join.wait_for(std::chrono::milliseconds{1}) != std::future_status::ready) {
        std::array<std::uint8_t, 1500> datagram;
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        const auto size = recvfrom(hostSocket, datagram.data(), datagram.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&sender), &length);
        if (size <= 0) continue;
        const auto question = host::Ticket::Parse(ByteSpan{datagram}.first(size), tag);
        if (!question) {
            connectedAt = host::real_clock::Microseconds();
        } else if (!askedAt) {
            askedAt = host::real_clock::Microseconds();
            const host::Ticket answer{.tag = tag, .word = question->word, .number = 1};
            sendto(strangerSocket, &answer, sizeof answer, 0, reinterpret_cast<const sockaddr*>(&sender), length);
            std::this_thread::sleep_for(std::chrono::milliseconds{20});
            sendto(hostSocket, &answer, sizeof answer, 0, reinterpret_cast<const sockaddr*>(&sender), length);
        }
    }
    ASSERT_TRUE(askedAt && connectedAt);
    EXPECT_LT(*connectedAt - *askedAt, 200'000u);
    join.get();
    close(hostSocket);
    close(strangerSocket);
}

// Tickets sprayed at a joining client in the host's name, from the host's own address and port, ahead of the host's own
// over a line of 10 ms each way, for as long as the join takes. None of them echoes the word of the client's question,
// so the client waits for the host's own and is welcomed as soon as it would be without them.
TEST(Sessions, TicketsForgedInTheHostsNameHoldAJoinUpNotAtAll) {
    UsePrivateNetwork();
    Port server;
    const auto found = HostAlone(server);
    ASSERT_TRUE(found);
    const int linePort = PrivatePortBase() + host::kSessionPorts;
    const BadLine line{linePort, found->port, {.loss = 0, .delay = std::chrono::milliseconds{10}}};
    const ForgingRelay relay{linePort + 1, linePort};
    const std::uint32_t tag = host::ConnectionTag(Port::kApplication);
    std::atomic<bool> joined = false;
    std::atomic<long> sprayed = 0;
    std::jthread spray{[&] {
        const std::uint64_t end = host::real_clock::Microseconds() + 10'000'000;
        while (!relay.HasClient() && !joined && host::real_clock::Microseconds() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds{100});
        }
        for (std::uint32_t forged = 1; !joined && host::real_clock::Microseconds() < end; ++forged) {
            const host::Ticket ticket{.tag = tag, .word = forged * 2246822519u, .number = forged * 2654435761u};
            sprayed += relay.ToClient({reinterpret_cast<const std::uint8_t*>(&ticket), sizeof ticket});
            std::this_thread::sleep_for(std::chrono::microseconds{100});
        }
    }};
    const std::uint64_t start = host::real_clock::Microseconds();
    const auto player =
        host::JoinSession(Port::kApplication, {htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relay.Port())});
    const std::uint64_t took = host::real_clock::Microseconds() - start;
    const long sprayedMeanwhile = sprayed;
    joined = true;
    spray.join();
    ASSERT_TRUE(player);
    EXPECT_LT(took, 1'000'000u);
    EXPECT_GE(sprayedMeanwhile, 20) << "the host's own ticket takes 20 ms to come";
}

// What a search asks at `socket`, waiting up to `milliseconds`, and who asked.
std::optional<std::pair<host::Beacon, ENetAddress>> QuestionAt(ENetSocket socket, enet_uint32 milliseconds) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(socket, &condition, milliseconds);
    std::array<std::uint8_t, sizeof(host::Beacon)> datagram;
    ENetBuffer buffer{datagram.data(), datagram.size()};
    ENetAddress searcher{};
    if (enet_socket_receive(socket, &searcher, &buffer, 1) != sizeof(host::Beacon)) return std::nullopt;
    const auto question = host::Beacon::Parse(datagram, host::Beacon::Kind::kQuestion, Port::kApplication);
    if (!question) return std::nullopt;
    return std::pair{*question, searcher};
}

// Beside the host's answer to a search, the same comes from another port of the host's address, from the host's port
// of another address, which may be the host's own answering from the address that its system prefers, and from the
// host's own socket with the word of the question to its next port or with another word than the question's.
TEST(Sessions, ASearchTakesOnlyAnswersThatEchoTheQuestionToThePortThatTheyComeFrom) {
    UsePrivateNetwork();
    const auto bound = [](std::uint32_t ip, int port) {
        const ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        const ENetAddress address{htonl(ip), static_cast<enet_uint16>(port)};
        EXPECT_EQ(enet_socket_bind(socket, &address), 0) << std::hex << ip << std::dec << ":" << port;
        enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
        return socket;
    };
    const int asked = PrivatePortBase();
    const ENetSocket hostSocket = bound(INADDR_LOOPBACK, asked);
    const ENetSocket nextPort = bound(INADDR_LOOPBACK, asked + 1);
    const ENetSocket otherPort = bound(INADDR_LOOPBACK, asked + host::kSessionPorts);
    const ENetSocket otherAddress = bound(INADDR_LOOPBACK + 1, asked);
    auto search = std::async(std::launch::async, [] { return host::FindSessions(Port::kApplication, 300); });
    while (search.wait_for(std::chrono::milliseconds{1}) != std::future_status::ready) {
        const auto question = QuestionAt(hostSocket, 0);
        // The same search asks the next port straight after.
        const auto next = question ? QuestionAt(nextPort, 100) : std::nullopt;
        if (!next) continue;
        const std::uint32_t word = question->first.word;
        const struct {
            std::string_view name;
            ENetSocket from;
            std::uint32_t word;
        } answers[] = {
            {"asked", hostSocket, word},
            {"another port", otherPort, word},
            {"another address", otherAddress, word},
            {"the next port's word", hostSocket, next->first.word},
            {"another word", hostSocket, word + 1},
        };
        std::uint32_t session = 0;
        for (const auto& [name, from, answered] : answers) {
            host::Beacon answer{.kind = host::Beacon::Kind::kAnswer,
                                .application = Port::kApplication,
                                .session = ++session,
                                .word = answered,
                                .playerCount = 1};
            name.copy(answer.name.data(), answer.name.size());
            const ENetBuffer sent{&answer, sizeof answer};
            enet_socket_send(from, &question->second, &sent, 1);
        }
    }
    const auto found = search.get();
    ASSERT_TRUE(found);
    std::vector<std::string> names;
    for (const host::SessionInfo& session : *found) names.push_back(session.name);
    EXPECT_EQ(names, (std::vector<std::string>{"asked", "another address"}));
    for (const ENetSocket socket : {hostSocket, nextPort, otherPort, otherAddress}) enet_socket_destroy(socket);
}

// Peers that are not all on loopback make a host listen at every address; 0.0.0.0 stands for them here, and nothing
// is sent to it. All of 127.0.0.0/8 is this machine, and the system answers what comes to 127.0.0.2 from 127.0.0.1.
TEST(Sessions, AHostThatListensAtEveryAddressIsFoundAndJoinedAtAnotherThanTheOneThatAnswers) {
    const std::string port = std::to_string(PrivatePortBase());
    setenv("SKORV_PEERS", ("127.0.0.1:" + port + ",0.0.0.0:" + port).c_str(), 1);
    Port server;
    ASSERT_TRUE(server.HostSession("s"));
    setenv("SKORV_PEERS", ("127.0.0.2:" + port).c_str(), 1);
    Port guest;
    ASSERT_TRUE(guest.Find(1) && guest.JoinSession(0));
    EXPECT_EQ(server.Await(1), Log{"+2"});
}

// A caller on 127.0.0.1 whose connect is never finished, which hears whether the host gives it up. Its connect is
// laid out by hand, so that it can send the very same one again, as the library does while it has no answer.
class Caller {
public:
    explicit Caller(const host::Address& server) : server_{server.ip, server.port} {
        enet_socket_bind(socket_, &kLocal);
        enet_socket_set_option(socket_, ENET_SOCKOPT_NONBLOCK, 1);
        ticket_ = TicketFrom(socket_, server_, host::ConnectionTag(Port::kApplication), 5000).value_or(0);
        ConnectAgain();
    }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;
    ~Caller() { enet_socket_destroy(socket_); }

    void ConnectAgain() {
        struct {
            ENetProtocolHeader header;
            enet_uint32 checksum;
            ENetProtocolConnect connect;
        } datagram{};
        datagram.header.peerID =
            ENET_HOST_TO_NET_16(int{ENET_PROTOCOL_MAXIMUM_PEER_ID} | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME);
        ENetProtocolConnect& connect = datagram.connect;
        connect.header = {int{ENET_PROTOCOL_COMMAND_CONNECT} | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE, 0xFF,
                          ENET_HOST_TO_NET_16(1)};
        connect.incomingSessionID = connect.outgoingSessionID = 0xFF;
        connect.mtu = ENET_HOST_TO_NET_32(ENET_HOST_DEFAULT_MTU);
        connect.windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
        connect.channelCount = ENET_HOST_TO_NET_32(1);
        connect.packetThrottleInterval = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_INTERVAL);
        connect.packetThrottleAcceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
        connect.packetThrottleDeceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_DECELERATION);
        connect.connectID = kConnectId;
        connect.data = ENET_HOST_TO_NET_32(ticket_);
        const ENetBuffer buffer{&datagram, sizeof datagram};
        datagram.checksum = enet_crc32(&buffer, 1);  // a connect is summed with a zero in its place
        enet_socket_send(socket_, &server_, &buffer, 1);
    }

    // Only by the host's farewell to its own connect: a host of another test on this address may bid farewell to a
    // vanished caller whose port this socket has taken since.
    bool WasGivenUp() {
        const ByteBuffer farewell = guesses::Farewell(kConnectId);
        std::array<std::uint8_t, 1500> datagram;
        for (ENetBuffer buffer{datagram.data(), datagram.size()};;) {
            ENetAddress sender;
            const int size = enet_socket_receive(socket_, &sender, &buffer, 1);
            if (size <= 0) return givenUp_;
            const bool fromServer = sender.host == server_.host && sender.port == server_.port;
            givenUp_ = givenUp_ || (fromServer && std::ranges::equal(ByteSpan{datagram}.first(size), farewell));
        }
    }

private:
    static inline const ENetAddress kLocal{htonl(INADDR_LOOPBACK), ENET_PORT_ANY};
    static constexpr std::uint32_t kConnectId = 0x5EED;
    ENetAddress server_;
    ENetSocket socket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    std::uint32_t ticket_ = 0;
    bool givenUp_ = false;
};

// `count` callers, one after the other.
std::deque<Caller> CallersInTurn(const host::Address& server, int count, std::chrono::milliseconds between) {
    std::deque<Caller> callers;
    for (int i = 0; i < count; ++i) {
        callers.emplace_back(server);
        std::this_thread::sleep_for(between);
    }
    return callers;
}

// The connect that gives the oldest up may take its slot, and it does not take its age too.
TEST(Sessions, ConnectsFromAnAddressWithItsFewPendingGiveUpTheOldestInTurn) {
    UsePrivateNetwork();
    Port server;
    const auto found = HostAlone(server);
    ASSERT_TRUE(found);
    std::deque<Caller> callers = CallersInTurn(*found, 6, std::chrono::milliseconds{200});
    std::vector<bool> givenUp;
    for (Caller& caller : callers) givenUp.push_back(caller.WasGivenUp());
    EXPECT_EQ(givenUp, (std::vector{true, true, false, false, false, false}));
}

// As when four join at once from one address and the answer to one of them is lost.
TEST(Sessions, AConnectSentAgainGivesNoOtherUp) {
    UsePrivateNetwork();
    Port server;
    const auto found = HostAlone(server);
    ASSERT_TRUE(found);
    std::deque<Caller> callers = CallersInTurn(*found, 4, std::chrono::milliseconds{100});
    for (int again = 0; again < 3; ++again) {
        callers.back().ConnectAgain();
        std::this_thread::sleep_for(std::chrono::milliseconds{100});
    }
    for (Caller& caller : callers) EXPECT_FALSE(caller.WasGivenUp());
}

// Runs in a process of its own, without ever polling, until it is killed.
template <class Start>
pid_t SilentPeer(Start start) {
    if (const pid_t child = fork()) return child;
    alarm(60);
    Port port;
    if (start(port)) pause();
    _exit(1);
}

TEST(Sessions, KilledPeersAreNoticedAndBusyOnesAreNot) {
    UsePrivateNetwork();
    const pid_t host = SilentPeer([](Port& port) { return port.HostSession("s"); });
    Port port;
    ASSERT_TRUE(port.Find(1) && port.JoinSession(0));
    const pid_t guest = SilentPeer([](Port& port) { return port.Find(1) && port.JoinSession(0); });
    EXPECT_EQ(port.Await(1), Log{"+3"});

    for (const auto& [process, notice] : {std::pair{guest, "-3"}, std::pair{host, "lost"}}) {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
        EXPECT_EQ(port.Await(1), Log{notice});
    }
}

}  // namespace
