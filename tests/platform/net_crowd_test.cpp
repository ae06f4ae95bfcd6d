// A host among callers who connect and never enter. The test stands for the host's owner, which says who has entered.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <set>
#include <thread>

#include "host/clock/real_clock.h"
#include "host/net/session.h"
#include "support/bad_line.h"
#include "support/bare_host.h"
#include "support/private_network.h"
#include "support/ticket.h"
#include "support/vanishing_caller.h"

namespace {

using Log = std::vector<std::string>;
using EventType = host::SessionEvent::Type;

const host::ApplicationId kApplication{5, static_cast<std::uint32_t>(getpid()), 3, 4};
constexpr std::uint32_t kLoopback = 0x7F000001;  // in host byte order, as those below
constexpr std::uint32_t kOtherLoopback = 0x7F000002;

// The notices that have come, as "+2", "-2" or "lost", until `until` of them have, the session is lost or
// `microseconds` have passed.
Log Notices(host::Session& session, std::uint64_t microseconds, std::size_t until = SIZE_MAX) {
    Log log;
    const std::uint64_t end = host::real_clock::Microseconds() + microseconds;
    while (log.size() < until) {
        const auto event = session.Receive();
        if (!event) {
            if (host::real_clock::Microseconds() >= end) break;
            host::real_clock::SleepMicroseconds(1000);
        } else if (event->type == EventType::kSessionLost) {
            log.push_back("lost");
            break;
        } else if (event->type != EventType::kPacket) {
            log.push_back((event->type == EventType::kPlayerCreated ? "+" : "-") + std::to_string(event->player));
        }
    }
    return log;
}

// Takes the notices that come into `notices` until `awaited` is among them, for up to 10 s.
void AwaitNotice(host::Session& session, Log& notices, const std::string& awaited) {
    for (const std::uint64_t end = host::real_clock::Microseconds() + 10'000'000;
         std::ranges::count(notices, awaited) == 0 && host::real_clock::Microseconds() < end;) {
        std::ranges::copy(Notices(session, 10'000), std::back_inserter(notices));
    }
}

// The one host that a search finds, with the count that it answers. A host that a crowd keeps busy may read the
// questions of a whole search late, and is searched for again.
std::optional<host::SessionInfo> Search() {
    for (int search = 0; search < 3; ++search) {
        const auto found = host::FindSessions(kApplication, 1000);
        if (found && found->size() == 1) return found->front();
    }
    return std::nullopt;
}

int SearchedCount() {
    const auto found = Search();
    return found ? found->playerCount : -1;
}

// A host whose own player has entered, as a search finds it.
struct EnteredHost {
    EnteredHost() {
        if (session) session->HoldPlace(host::kHostId);
        found = Search();
    }

    PassAll check;
    std::unique_ptr<host::Session> session = host::HostSession(kApplication, "s", check);
    std::optional<host::SessionInfo> found;
};

TEST(Crowds, ThoseWhoHaveNotEnteredAreFewFromAnAddressAndTheOldestOfThemGivesWay) {
    UsePrivateNetwork();
    EnteredHost game;
    ASSERT_TRUE(game.found);
    EXPECT_EQ(game.found->playerCount, 1);
    host::Session& server = *game.session;

    // Each says a word once the host has let it in, as a joiner acknowledges what it is sent, so that all keep up.
    std::vector<std::unique_ptr<host::Session>> guests;  // 2 to 12, of whom only 3 enters; eight may wait
    Log notices;
    for (host::PlayerId id = 2; id <= 12; ++id) {
        guests.push_back(host::JoinSession(kApplication, game.found->address));
        ASSERT_TRUE(guests.back() && guests.back()->LocalId() == id);
        AwaitNotice(server, notices, "+" + std::to_string(id));
        guests.back()->Send(host::kHostId, std::array<std::uint8_t, 1>{'w'});
        if (id == 3) server.HoldPlace(id);
    }
    const Log created{"+2", "+3", "+4", "+5", "+6", "+7", "+8", "+9", "+10"};
    Log expected = created;
    expected.insert(expected.end(), {"-2", "+11", "-4", "+12"});
    EXPECT_EQ(notices, expected);
    // What was still on its way to it may go with its connection.
    const Log heard = Notices(*guests[0], 10'000'000);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "lost");
    const Log before{heard.begin(), heard.end() - 1};
    Log told{created.begin() + 1, created.end()};
    told.resize(std::min(told.size(), before.size()));
    EXPECT_EQ(before, told);
    EXPECT_EQ(SearchedCount(), 2) << "the host and 3";
}

// Callers that connect again and again and never enter: one socket and then sixteen, more than there are places, that
// connect again from the same socket as soon as they are welcomed, on two addresses and on sixteen; and sockets that
// each call from a fresh port and leave their connections behind, on the players' own address and on sixty-four, before
// their welcome comes, once they have acknowledged it, and once they have answered it.
TEST(Crowds, CallersThatVanishOnceWelcomedKeepNobodyOut) {
    UsePrivateNetwork();
    struct Crowd {
        int sockets;
        std::uint32_t first;
        int addresses;
        Vanishing vanishing;
    };
    const Crowd crowds[] = {
        {1, kLoopback, 1, Vanishing::kSameSocket},       {1, kOtherLoopback, 1, Vanishing::kSameSocket},
        {16, kOtherLoopback, 2, Vanishing::kSameSocket}, {16, kOtherLoopback, 16, Vanishing::kSameSocket},
        {1, kLoopback, 1, Vanishing::kFreshPort},        {8, kLoopback, 1, Vanishing::kFreshPort},
        {64, kOtherLoopback, 64, Vanishing::kFreshPort}, {1, kLoopback, 1, Vanishing::kAcknowledged},
        {8, kLoopback, 1, Vanishing::kAcknowledged},     {64, kOtherLoopback, 64, Vanishing::kAcknowledged},
        {64, kOtherLoopback, 64, Vanishing::kAnswered},
    };
    for (const auto& [sockets, first, addresses, vanishing] : crowds) {
        const char* const ways[] = {"", ", fresh ports", ", acknowledged", ", answered", ", unfinished", ", held back"};
        SCOPED_TRACE(testing::Message() << sockets << " on " << addresses << " from " << std::hex << first
                                        << ways[static_cast<int>(vanishing)]);
        EnteredHost game;
        ASSERT_TRUE(game.found);
        host::Session& server = *game.session;

        const ENetAddress to{game.found->address.ip, game.found->address.port};
        const auto from = [&](int i) { return htonl(first + i % addresses); };
        auto crowd = std::make_unique<VanishingCrowd>(sockets, from, to, host::ConnectionTag(kApplication), vanishing);
        // Each time until every place that they can take has been taken many times over.
        const auto callsMore = [&] {
            const std::uint64_t end = host::real_clock::Microseconds() + 20'000'000;
            for (const long start = crowd->Connections();
                 crowd->Connections() < start + 100 && host::real_clock::Microseconds() < end;) {
                Notices(server, 10'000);
            }
        };
        callsMore();

        const auto during = Search();
        ASSERT_TRUE(during);
        EXPECT_EQ(during->playerCount, 1);
        const auto player = host::JoinSession(kApplication, during->address);
        ASSERT_TRUE(player);
        callsMore();  // while its world loads
        server.HoldPlace(player->LocalId());
        callsMore();
        EXPECT_EQ(SearchedCount(), 2);
        EXPECT_THAT(Notices(*player, 0), testing::Not(testing::Contains("lost")));

        crowd.reset();
        EXPECT_TRUE(host::JoinSession(kApplication, during->address));
    }
}

// Waits up to 20 s for `crowd` to make `connections` more, and gives the notices that the host posted meanwhile.
Log AwaitCalls(host::Session& server, const VanishingCrowd& crowd, long connections) {
    Log notices;
    const std::uint64_t end = host::real_clock::Microseconds() + 20'000'000;
    for (const long start = crowd.Connections();
         crowd.Connections() < start + connections && host::real_clock::Microseconds() < end;) {
        std::ranges::copy(Notices(server, 10'000), std::back_inserter(notices));
    }
    return notices;
}

// Joins through `line` on the relay's port while `crowd` calls, enters, and tells whether it got in and kept its place.
// Its place is held only once the host has told of it, as the game's owner does: a place held earlier would lift it
// out of probation before it was let in.
void ExpectJoinerKeepsItsPlace(EnteredHost& game, const VanishingCrowd& crowd, long connections) {
    const int relayPort = PrivatePortBase() + host::kSessionPorts;
    const auto player =
        host::JoinSession(kApplication, {htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(relayPort)});
    ASSERT_TRUE(player);
    const std::string created = "+" + std::to_string(player->LocalId());
    Log notices = AwaitCalls(*game.session, crowd, connections);
    AwaitNotice(*game.session, notices, created);
    ASSERT_THAT(notices, testing::Contains(created)) << "let in";
    game.session->HoldPlace(player->LocalId());
    EXPECT_EQ(SearchedCount(), 2);
    EXPECT_THAT(Notices(*player, 0), testing::Not(testing::Contains("lost")));
}

// A joiner whose answer to its welcome takes a tenth of a second to arrive, while callers on many addresses connect
// from fresh ports and vanish, before or after acknowledging their welcome or once they have answered it, faster than
// that turns over every place for those who have not been let in; and while callers hold back their acknowledgement of
// the connect for seconds, which would make them look as if they were on a line so slow that they could not yet be
// behind.
TEST(Crowds, CallersFromManyAddressesPushOutNoJoinerWhoseAnswerIsSlow) {
    UsePrivateNetwork();
    struct Crowd {
        int sockets;
        int turns;  // addresses for each
        Vanishing vanishing;
        long connections;  // before the joiner comes, and while it waits
    };
    const Crowd crowds[] = {{64, 1, Vanishing::kFreshPort, 1000},
                            {64, 1, Vanishing::kAcknowledged, 1000},
                            {250, 1, Vanishing::kAcknowledged, 1000},
                            {250, 1, Vanishing::kAnswered, 1000},
                            {256, 4, Vanishing::kHeldBack, 200}};
    for (const auto& [sockets, turns, vanishing, connections] : crowds) {
        SCOPED_TRACE(testing::Message() << sockets << " on " << sockets * turns << ", " << static_cast<int>(vanishing));
        EnteredHost game;
        ASSERT_TRUE(game.found);
        const BadLine line{PrivatePortBase() + host::kSessionPorts,
                           game.found->address.port,
                           {.loss = 0, .delay = std::chrono::milliseconds{100}}};
        const ENetAddress to{game.found->address.ip, game.found->address.port};
        const auto from = [](int i) { return htonl(kOtherLoopback + i); };
        const VanishingCrowd crowd{sockets, from, to, host::ConnectionTag(kApplication), vanishing, turns};
        AwaitCalls(*game.session, crowd, connections);
        ExpectJoinerKeepsItsPlace(game, crowd, connections);
    }
}

// On loopback a round trip takes a fraction of a millisecond, and a busy machine may hold a joiner back for far longer,
// while callers that acknowledge their welcome and vanish turn the places over: just after its connection is made, or
// before its connect goes, until it has given that up and connected again, so that the first connect is still under
// way from its socket when the host has made the second.
TEST(Crowds, AJoinerThatABusyMachineHoldsBackKeepsItsPlace) {
    UsePrivateNetwork();
    struct Stall {
        int after;  // datagrams that go at once
        int milliseconds;
    };
    // Its question for a ticket, its connect and its acknowledgement of the host's answer; or its question alone.
    for (const auto& [after, milliseconds] : {Stall{3, 150}, Stall{1, 400}}) {
        SCOPED_TRACE(testing::Message() << "held back after " << after);
        EnteredHost game;
        ASSERT_TRUE(game.found);
        const BadLine line{
            PrivatePortBase() + host::kSessionPorts,
            game.found->address.port,
            {.loss = 0, .delay = {}, .stallAfter = after, .stall = std::chrono::milliseconds{milliseconds}}};
        const ENetAddress to{game.found->address.ip, game.found->address.port};
        const auto from = [](int i) { return htonl(kOtherLoopback + i); };
        const VanishingCrowd crowd{64, from, to, host::ConnectionTag(kApplication), Vanishing::kAcknowledged};
        AwaitCalls(*game.session, crowd, 1000);
        ExpectJoinerKeepsItsPlace(game, crowd, 1000);
    }
}

// Callers on the joiner's own address that connect from fresh ports and vanish before their connection is made, or
// once it is, while the joiner's line takes 10 or 100 ms each way. The newest connects from that address would give the
// joiner's up before the host could hear that it was made.
TEST(Crowds, CallersOnAJoinersOwnAddressThatNeverFinishTheirConnectKeepNoSlowJoinerOut) {
    UsePrivateNetwork();
    for (const Vanishing vanishing : {Vanishing::kUnfinished, Vanishing::kFreshPort}) {
        for (const int delay : {10, 100}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(vanishing) << ", " << delay << " ms");
            EnteredHost game;
            ASSERT_TRUE(game.found);
            const BadLine line{PrivatePortBase() + host::kSessionPorts,
                               game.found->address.port,
                               {.loss = 0, .delay = std::chrono::milliseconds{delay}}};
            const ENetAddress to{game.found->address.ip, game.found->address.port};
            const auto from = [](int) { return htonl(kLoopback); };
            const VanishingCrowd crowd{8, from, to, host::ConnectionTag(kApplication), vanishing};
            AwaitCalls(*game.session, crowd, 1000);
            ExpectJoinerKeepsItsPlace(game, crowd, 1000);
        }
    }
}

// A host in a process of its own, which the test can stop as a busy machine would; killed at the end.
struct HostProcess {
    HostProcess() : id{fork()} {
        if (id != 0) return;
        alarm(60);
        PassAll check;
        if (const auto session = host::HostSession(kApplication, "s", check)) pause();
        _exit(1);
    }
    ~HostProcess() {
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }

    const pid_t id;
};

// A socket on loopback that asks for `bytes` of queue, and how many ticket questions it holds before the system drops
// the next: what the system grants, and what each datagram costs it, both vary.
struct QueueingSocket {
    explicit QueueingSocket(int bytes) {
        const ENetAddress local{htonl(kLoopback), ENET_PORT_ANY};
        if (enet_socket_bind(socket, &local) != 0 || enet_socket_get_address(socket, &address) != 0) return;
        enet_socket_set_option(socket, ENET_SOCKOPT_RCVBUF, bytes);
        enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
        constexpr int kMostTried = 100'000;
        const host::Ticket question = host::TicketQuestion(0);
        for (int i = 0; i < kMostTried; ++i) host::AskForTicket(socket, address, question);
        host::Ticket datagram;
        ENetBuffer buffer{&datagram, sizeof datagram};
        ENetAddress sender{};
        while (enet_socket_receive(socket, &sender, &buffer, 1) > 0) ++holds;
        enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 0);
        if (holds == kMostTried) holds = 0;  // nothing was dropped, so nothing is known
    }
    ~QueueingSocket() { enet_socket_destroy(socket); }
    QueueingSocket(const QueueingSocket&) = delete;
    QueueingSocket& operator=(const QueueingSocket&) = delete;

    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress address{};
    int holds = 0;
};

// While its machine holds a host back, a crowd's datagrams pile up, and a joiner's among them. The host reads every
// one once it runs again, as far as the system lets a socket queue them: here, questions for tickets, which the host
// answers one by one, as many as a socket that asks for the host's 4 MB holds, less a tenth to spare.
TEST(Crowds, WhatComesWhileTheMachineHoldsTheHostBackWaitsForIt) {
    UsePrivateNetwork();
    const QueueingSocket caller{4 << 20};
    ASSERT_GT(caller.holds, 0);
    const HostProcess child;
    const auto found = Search();
    ASSERT_TRUE(found);
    const ENetAddress host{found->address.ip, found->address.port};
    const std::uint32_t tag = host::ConnectionTag(kApplication);

    kill(child.id, SIGSTOP);
    std::set<std::uint32_t> asked;
    while (std::ssize(asked) < caller.holds * 9 / 10) {
        const host::Ticket question = host::TicketQuestion(tag);
        if (asked.insert(question.word).second) host::AskForTicket(caller.socket, host, question);
    }
    kill(child.id, SIGCONT);
    std::set<std::uint32_t> answered;
    const std::uint64_t end = host::real_clock::Microseconds() + 5'000'000;
    while (answered.size() < asked.size()) {
        const auto received = NextTicket(caller.socket, tag, end);
        if (!received) break;
        if (asked.contains(received->ticket.word)) answered.insert(received->ticket.word);
    }
    EXPECT_EQ(answered.size(), asked.size()) << "of what a socket holds: " << caller.holds;
}

}  // namespace
