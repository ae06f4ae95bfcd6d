// Callers who take a server's room without playing, on loopback, for runs of the game that last longer than a test:
//   crowd idle PORT COUNT SECONDS
//       COUNT connections that enter the session and never say who they are
//   crowd half-open PORT PER_SECOND SECONDS [ADDRESSES]
//       connects from ever new ports that are never answered: from 127.0.0.1, or in turn from ADDRESSES other
//       loopback addresses, as forged ones would come
//   crowd vanish PORT SOCKETS SECONDS [ADDRESSES]
//       SOCKETS sockets that connect again as soon as they are welcomed, without a word: on 127.0.0.1, or in turn on
//       ADDRESSES other loopback addresses
//   crowd leave PORT SOCKETS SECONDS [ADDRESSES]
//       as vanish, but each connect comes from a fresh port, and the socket is closed once the connection is made: it
//       has acknowledged the host's verification of the connect, and its welcome has not come
//   crowd acknowledge PORT SOCKETS SECONDS [ADDRESSES]
//       as leave, but the socket waits for its welcome, acknowledges it and asks for a ticket before it is closed
//   crowd answer PORT SOCKETS SECONDS [ADDRESSES]
//       as acknowledge, and the welcome is answered as the game's client answers it
//   crowd babble PORT PER_SECOND SECONDS
//       one connection that sends packets with every fault that they can have, and messages of every type but quit
//   crowd flood PORT SECONDS
//       a player that enters and sends the host states as fast as the transport takes them, and joins again when it
//       is cut
//   crowd quit PORT
//       one connection that never enters and asks every player to quit the game
//   crowd forge PORT
//       a player that enters through a relay of its own, from whose sockets datagrams are forged: in the player's name
//       to the host and in the host's name to the player, the library's disconnects, then unsequenced sends that carry
//       a quit, over every peer slot, session number and unsequenced group; a fresh player for each, and it tells
//       whether the player was still served, what quits it heard, and whether the host still answers a search
//   crowd guess PORT [to-host]
//       as forge, but blind, over every number that the library's own seed gives a connect from a host object made
//       within a second of the player's join, wherever it lies but for the low bits that every run of a build shares:
//       about 3 M. In the host's name to the player, the game's farewells, then for a fresh player the library's
//       disconnects with the checksum of each number in each of the four sessions; with to-host, the farewells in the
//       player's name to the host. 150,000 a second, and never an answer read. It stops once the player knows that it
//       was cut, which in the player's name takes some seconds of the host's silence, and tells how many it sent
//   crowd spray PORT [SECONDS]
//       a client that joins through a relay of its own, from which tickets with numbers and words of chance are sent to
//       it in the host's name for its first 300 ms; it tells how long after the spray's end it was welcomed. With
//       SECONDS the spray lasts that long, and the client joins again from a fresh socket as soon as it is welcomed; it
//       tells how many tickets went while a join was under way and how many of those its full sockets dropped, and how
//       many joins were in within a second of their start
//   crowd pose PORT SECONDS
//       a stranger that finds the server at PORT as anyone may, and then, from a socket of its own on a port below the
//       server's, sends answers to searches in the server's name, blind, to every ephemeral port of 127.0.0.1, as fast
//       as it can; meanwhile a client searches for the server and joins it as the game's client does, again and again.
//       It tells how many answers went, how many reached a socket of its own that waits on one of those ports, and how
//       many joins were in within a second of the start of their search
//   crowd abandon PORT SOCKETS SECONDS [ADDRESSES]
//       as leave, but the socket is closed as soon as its connect has gone, before it can acknowledge the host's
//       verification of it
//   crowd retry PORT SOCKETS SECONDS [ADDRESSES]
//       SOCKETS sockets that never finish their connect, and when the host gives it up with a farewell, ask at once
//       for a ticket that quotes it and connect again from the same socket, as the game's client does
//   crowd hold PORT SOCKETS SECONDS [ADDRESSES]
//       as acknowledge, but the socket reads nothing for 4 s after its connect has gone, which makes its round trip as
//       long; the sockets begin in turn over those seconds
// It ends after SECONDS, and tells how many it made.

#include <arpa/inet.h>
#include <dlfcn.h>
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/net/network_session.h"
#include "host/net/discovery.h"
#include "host/net/endpoint.h"
#include "host/net/session.h"
#include "host/net/ticket.h"
#include "platform/net/com_port.h"
#include "support/babbler.h"
#include "support/blind_guesses.h"
#include "support/forging_relay.h"
#include "support/half_open.h"
#include "support/loopback_socket.h"
#include "support/vanishing_caller.h"

namespace {
std::atomic<std::uintptr_t> LastHostObject = 0;
}  // namespace

// A stranger with the same build knows the low bits of where a client's host object lies, which are the same in every
// run. The player of this program stands in for one of the game's, so those bits are taken from where its own object
// is made, and nothing else of it.
extern "C" ENetHost* enet_host_create(const ENetAddress* address, std::size_t peers, std::size_t channels,
                                      enet_uint32 incoming, enet_uint32 outgoing) {
    using Create = ENetHost* (*)(const ENetAddress*, std::size_t, std::size_t, enet_uint32, enet_uint32);
    static const auto library = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "enet_host_create"));
    ENetHost* made = library(address, peers, channels, incoming, outgoing);
    LastHostObject = reinterpret_cast<std::uintptr_t>(made);
    return made;
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMostIdle = 64;
constexpr int kMostSockets = 256;
constexpr int kMostPerSecond = 1000;
constexpr int kMostAddresses = 1024;
constexpr int kLongestRunSeconds = 600;
constexpr std::uint32_t kLoopback = 0x0100007F;  // 127.0.0.1 in network byte order

std::optional<int> Parsed(std::string_view text, int largest) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number <= 0 || number > largest)
        return std::nullopt;
    return number;
}

int StayIdle(std::uint16_t port, int count, Clock::time_point end) {
    std::vector<std::unique_ptr<host::Session>> sessions;
    for (int made = 0; made < count && Clock::now() < end; ++made) {
        if (auto session = host::JoinSession(NetworkSession::kApplication, {kLoopback, port})) {
            sessions.push_back(std::move(session));
        }
    }
    std::printf("idle %zu of %d\n", sessions.size(), count);
    std::fflush(stdout);
    std::this_thread::sleep_until(end);
    return 0;
}

// The `turn`th of the addresses to come from, in network byte order: 127.0.0.1 alone, or 127.0.0.2 and on.
std::uint32_t SourceAddress(int turn, int addresses) {
    return htonl(INADDR_LOOPBACK + (addresses == 0 ? 0 : 1 + turn % addresses));
}

int KnockAndRun(std::uint16_t port, int perSecond, int addresses, Clock::time_point end) {
    if (enet_initialize() != 0) return 1;
    const ENetAddress server{kLoopback, port};
    const auto interval = std::chrono::microseconds{1'000'000 / perSecond};
    int sent = 0;
    for (auto next = Clock::now(); next < end; next += interval) {
        std::this_thread::sleep_until(next);
        if (KnockAndRun(SourceAddress(sent, addresses), server, host::ConnectionTag(NetworkSession::kApplication))) {
            ++sent;
        }
    }
    std::printf("half-open %d\n", sent);
    return 0;
}

// The words for each way of vanishing.
constexpr std::string_view kVanishings[] = {"vanish", "leave", "acknowledge", "answer", "abandon", "hold", "retry"};

int Vanish(std::uint16_t port, int sockets, int addresses, Vanishing vanishing, Clock::time_point end) {
    if (enet_initialize() != 0) return 1;
    const ENetAddress server{kLoopback, port};
    const auto from = [addresses](int i) { return SourceAddress(i, addresses); };
    const int turns = std::max(1, (addresses + sockets - 1) / sockets);
    const VanishingCrowd crowd{sockets,   from, server, host::ConnectionTag(NetworkSession::kApplication),
                               vanishing, turns};
    std::this_thread::sleep_until(end);
    std::printf("%s %ld\n", kVanishings[static_cast<int>(vanishing)].data(), crowd.Connections());
    return 0;
}

int Babble(std::uint16_t port, int perSecond, Clock::time_point end) {
    const auto session = host::JoinSession(NetworkSession::kApplication, {kLoopback, port});
    if (!session) return 1;
    Babbler babbler{*session, std::random_device{}()};
    const auto interval = std::chrono::microseconds{1'000'000 / perSecond};
    int sent = 0;
    bool lost = false;
    for (auto next = Clock::now(); next < end && !lost; next += interval) {
        std::this_thread::sleep_until(next);
        babbler.Babble();
        ++sent;
        while (const auto event = session->Receive()) lost |= event->type == host::SessionEvent::Type::kSessionLost;
    }
    std::printf("babble %d%s\n", sent, lost ? ", then sent away" : "");
    return 0;
}

// The game's own transport, on a session of the host at `port`.
std::unique_ptr<PComPort> Joined(std::uint16_t port) {
    auto joined = std::make_unique<PComPort>(NetworkSession::kApplication);
    if (!joined->OpenSession(host::JoinSession(NetworkSession::kApplication, {kLoopback, port}))) return nullptr;
    return joined;
}

// Each time it is cut, it joins again.
int Flood(std::uint16_t port, Clock::time_point end) {
    const ByteBuffer name = ByteWriter{}.Write(MessageType::kPlayerName).Int32(1).Text("Flood").Zeros(251).Data();
    const ByteBuffer state = ByteWriter{}.Write(MessageType::kShipState).Zeros(40).Data();
    long sent = 0;
    int cuts = 0;
    while (Clock::now() < end) {
        const auto player = Joined(port);
        if (!player) continue;
        player->Send(host::kHostId, name);
        while (Clock::now() < end && player->Send(host::kHostId, state)) {
            ++sent;
            while (player->HasPacket()) player->Receive();
        }
        cuts += Clock::now() < end;
    }
    std::printf("flood %ld, cut %d times\n", sent, cuts);
    return 0;
}

int Quit(std::uint16_t port) {
    const auto stranger = Joined(port);
    if (!stranger) return 1;
    stranger->Send(kAllPlayers, ByteWriter{}.Write(MessageType::kQuitGame).Data());
    std::this_thread::sleep_for(std::chrono::seconds{2});
    std::printf("quit sent\n");
    return 0;
}

// How long a forged player waits to enter, and to be answered once the forgeries have gone: longer than either end
// gives a silent connection.
constexpr auto kForgedPlayerPatience = std::chrono::seconds{7};

// Waits for a message of `type`, or for the end of the session or of the patience. It counts the quits that come.
bool Await(PComPort& player, MessageType type, int& quitsHeard) {
    const auto end = Clock::now() + kForgedPlayerPatience;
    while (player.IsOpen() && Clock::now() < end) {
        if (!player.HasPacket()) {
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
            continue;
        }
        const auto message = player.Receive();
        const auto heard = message ? ByteReader{message->bytes}.Read<MessageType>() : MessageType{kMessageTypeCount};
        quitsHeard += heard == MessageType::kQuitGame;
        if (heard == type) return true;
    }
    return false;
}

// A player's port that remembers whether it lost its session.
class Forged final : public PComPort {
public:
    Forged() : PComPort(NetworkSession::kApplication) {}
    bool WasLost() const { return lost_; }

private:
    void OnSessionLost() override { lost_ = true; }
    bool lost_ = false;
};

bool ServerAnswers(std::uint16_t port) {
    const auto found = host::FindSessions(NetworkSession::kApplication, 1000);
    return found && std::ranges::any_of(*found, [port](const host::SessionInfo& s) { return s.address.port == port; });
}

// A player who enters the game through `relay`, by the name `name`; false when it could not.
bool Enter(Forged& player, const ForgingRelay& relay, const char* name, int& quitsHeard) {
    const host::Address relayed{kLoopback, static_cast<std::uint16_t>(relay.Port())};
    if (!player.OpenSession(host::JoinSession(NetworkSession::kApplication, relayed))) return false;
    player.Send(host::kHostId, ByteWriter{}.Write(MessageType::kPlayerName).Int32(1).Text(name).Zeros(250).Data());
    return Await(player, MessageType::kOwnPlayerId, quitsHeard);
}

// Whether the host still answers what the player sends.
bool IsServed(Forged& player, int& quitsHeard) {
    player.Send(host::kHostId, ByteWriter{}.Write(MessageType::kShipState).Zeros(40).Data());
    return Await(player, MessageType::kPlayerState, quitsHeard) && !player.WasLost();
}

// One sweep at a fresh player who has entered the game at `port`; false when no player could enter.
bool ForgeOnce(std::uint16_t port, forgery::Command command, bool towardHost) {
    const ForgingRelay relay{0, port};
    Forged player;
    int quitsHeard = 0;
    if (!Enter(player, relay, "Forged", quitsHeard)) return false;

    const NetPlayerId id = player.LocalPlayerId();
    const ByteBuffer quit =
        towardHost ? forgery::QuitFrame(host::kEveryoneElse, id) : forgery::QuitFrame(host::kHostId, host::kHostId);
    const long sent = forgery::Sweep(
        command, quit, [&](ByteSpan datagram) { towardHost ? relay.ToServer(datagram) : relay.ToClient(datagram); });
    const bool answered = IsServed(player, quitsHeard);
    std::printf("forge: %ld %s %s's name, as player %d through port %d: %s, %d quit%s heard, the host %s\n", sent,
                command == forgery::Command::kQuit ? "quits in" : "disconnects in",
                towardHost ? "the player" : "the host", id, relay.Port(),
                answered ? "the player still served" : "the player no longer served", quitsHeard,
                quitsHeard == 1 ? "" : "s", ServerAnswers(port) ? "still answers" : "answers no search");
    std::fflush(stdout);
    return true;
}

// The sweeps that can only cut a player come first; quits in a player's name to the host come last, as they may end
// the game.
int Forge(std::uint16_t port) {
    if (enet_initialize() != 0) return 1;
    setenv("SKORV_PEERS", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    for (const auto& [command, towardHost] : {std::pair{forgery::Command::kDisconnect, true},
                                              {forgery::Command::kDisconnect, false},
                                              {forgery::Command::kQuit, false},
                                              {forgery::Command::kQuit, true}}) {
        if (!ForgeOnce(port, command, towardHost)) {
            std::printf("forge: no player could enter\n");
            return 1;
        }
    }
    return 0;
}

// What goes with each guess of the number.
enum class Guessing { kFarewells, kDisconnects, kFarewellsToHost };

// 150,000 a second, at which the receiving socket keeps up, in a burst each millisecond.
constexpr int kGuessesPerMillisecond = 150;

// One blind sweep at a fresh player; false when no player could enter. A stranger tells from the host's answer to a
// search when a player has entered, to within a second.
bool GuessOnce(std::uint16_t port, Guessing guess) {
    const ForgingRelay relay{0, port};
    Forged player;
    int quitsHeard = 0;
    const auto joinedAt = static_cast<std::uint32_t>(std::time(nullptr));
    if (!Enter(player, relay, "Guessed", quitsHeard)) return false;
    const std::uint32_t bits = LastHostObject & ((1u << guesses::kFixedBits) - 1);

    const bool towardHost = guess == Guessing::kFarewellsToHost;
    std::vector<guesses::SignedDisconnect> disconnects;
    if (guess == Guessing::kDisconnects) {
        // The player's one connection is in its slot 0.
        for (int session = 0; session < guesses::kSessions; ++session) disconnects.emplace_back(0, session);
    }
    const Clock::time_point start = Clock::now();
    Clock::time_point next = start;
    long sent = 0;
    const auto send = [&](ByteSpan datagram) {
        towardHost ? relay.ToServer(datagram) : relay.ToClient(datagram);
        if (++sent % kGuessesPerMillisecond != 0) return true;
        // Never faster, even after a delay.
        next = std::max(next + std::chrono::milliseconds{1}, Clock::now());
        std::this_thread::sleep_until(next);
        while (player.HasPacket()) player.Receive();
        return !player.WasLost();
    };
    const std::uint32_t seconds[] = {joinedAt - 1, joinedAt, joinedAt + 1};
    guesses::ForEachNumber(bits, seconds, [&](std::uint32_t number) {
        if (guess != Guessing::kDisconnects) return send(guesses::Farewell(number));
        return std::ranges::all_of(disconnects, [&](auto& disconnect) { return send(disconnect.For(number)); });
    });
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    const bool cut = player.WasLost();
    const bool served = !cut && IsServed(player, quitsHeard);
    std::printf(
        "guess: %ld %s %s's name, host objects at ...%03x made in the seconds %u to %u, as player %d, in %.1f s: "
        "%s, the host %s\n",
        sent, guess == Guessing::kDisconnects ? "disconnects in" : "farewells in",
        towardHost ? "the player" : "the host", bits, seconds[0], seconds[2], player.LocalPlayerId(), took,
        cut      ? "the player cut"
        : served ? "the player still served"
                 : "the player no longer served",
        ServerAnswers(port) ? "still answers" : "answers no search");
    std::fflush(stdout);
    return true;
}

int Guess(std::uint16_t port, bool towardHost) {
    if (enet_initialize() != 0) return 1;
    setenv("SKORV_PEERS", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    const auto sweeps = towardHost ? std::vector{Guessing::kFarewellsToHost}
                                   : std::vector{Guessing::kFarewells, Guessing::kDisconnects};
    for (const Guessing guess : sweeps) {
        if (!GuessOnce(port, guess)) {
            std::printf("guess: no player could enter\n");
            return 1;
        }
    }
    return 0;
}

constexpr auto kSprayTime = std::chrono::milliseconds{300};
constexpr auto kTicketInterval = std::chrono::microseconds{10};

std::uint32_t Word(std::mt19937& random) { return static_cast<std::uint32_t>(random()); }

// Tickets with numbers and words of chance in the host's name, from now until `end`, counting those that went.
// Evenly, so that the host's own ticket seldom finds a gap in which to come first. Until the client has asked for its
// first ticket, the relay does not know where to send them.
std::thread SprayTickets(const ForgingRelay& relay, Clock::time_point end, std::atomic<long>& sprayed) {
    return std::thread{[&relay, end, &sprayed] {
        const std::uint32_t tag = host::ConnectionTag(NetworkSession::kApplication);
        std::mt19937 random{std::random_device{}()};
        for (Clock::time_point next = Clock::now(); next < end; next += kTicketInterval) {
            while (Clock::now() < next) continue;
            const host::Ticket forged{.tag = tag, .word = Word(random), .number = Word(random)};
            sprayed += relay.ToClient({reinterpret_cast<const std::uint8_t*>(&forged), sizeof forged});
        }
    }};
}

int Spray(std::uint16_t port) {
    if (enet_initialize() != 0) return 1;
    const ForgingRelay relay{0, port};
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + kSprayTime;
    std::atomic<long> sprayed = 0;
    std::thread spray = SprayTickets(relay, end, sprayed);
    const host::Address relayed{kLoopback, static_cast<std::uint16_t>(relay.Port())};
    const auto session = host::JoinSession(NetworkSession::kApplication, relayed);
    const Clock::time_point joined = Clock::now();
    spray.join();
    const auto seconds = [](Clock::duration span) { return std::chrono::duration<double>(span).count(); };
    std::printf("spray: %ld tickets in the host's name over %lld ms; ", sprayed.load(),
                static_cast<long long>(kSprayTime.count()));
    if (!session) {
        std::printf("the join failed after %.2f s\n", seconds(joined - start));
    } else if (joined < end) {
        std::printf("in after %.3f s, before the spray's end\n", seconds(joined - start));
    } else {
        std::printf("in %.2f s after the spray's end\n", seconds(joined - end));
    }
    return 0;
}

// How a run of joins went.
class Joins {
public:
    void Note(Clock::duration took, bool in) {
        ++count_;
        failed_ += !in;
        inWithinASecond_ += in && took < std::chrono::seconds{1};
        slowest_ = std::max(slowest_, std::chrono::duration<double>(took).count());
    }

    void Print() const {
        std::printf("%d joins: %d in within a second, %d failed, the slowest took %.3f s", count_, inWithinASecond_,
                    failed_, slowest_);
    }

private:
    int count_ = 0;
    int inWithinASecond_ = 0;
    int failed_ = 0;
    double slowest_ = 0;
};

// The datagrams that the system dropped for the socket at `port` of 127.0.0.1 because it was full; nothing when no
// socket is there.
std::optional<long> DropsAt(int port) {
    std::ifstream table{"/proc/net/udp"};
    std::array<char, 16> wanted;
    std::snprintf(wanted.data(), wanted.size(), "%08X:%04X", kLoopback, port);
    std::string line;
    std::getline(table, line);  // the names of the columns
    while (std::getline(table, line)) {
        std::istringstream fields{line};
        std::string slot, local, field, last;
        fields >> slot >> local;
        if (local != wanted.data()) continue;
        while (fields >> field) last = field;
        return std::atol(last.c_str());
    }
    return std::nullopt;
}

// Tickets at every socket that joins, for as long as the spray lasts.
int SprayAtJoins(std::uint16_t port, Clock::time_point end) {
    if (enet_initialize() != 0) return 1;
    const ForgingRelay relay{0, port};
    const Clock::time_point start = Clock::now();
    std::atomic<long> sprayed = 0;
    std::thread spray = SprayTickets(relay, end, sprayed);
    const host::Address relayed{kLoopback, static_cast<std::uint16_t>(relay.Port())};
    Joins joins;
    long duringJoins = 0;
    long dropped = 0;
    while (Clock::now() < end) {
        const long before = sprayed;
        const Clock::time_point joinStart = Clock::now();
        const auto session = host::JoinSession(NetworkSession::kApplication, relayed);
        joins.Note(Clock::now() - joinStart, session != nullptr);
        duringJoins += sprayed - before;
        if (session) dropped += DropsAt(relay.ClientPort()).value_or(0);
    }
    spray.join();
    std::printf(
        "spray: %ld tickets in the host's name over %.1f s, %ld of them while a join was under way, of which "
        "the joiners' full sockets dropped %ld; ",
        sprayed.load(), std::chrono::duration<double>(end - start).count(), duringJoins, dropped);
    joins.Print();
    std::printf("\n");
    return 0;
}

// The ports that the system hands out by itself.
std::pair<int, int> EphemeralPorts() {
    std::ifstream range{"/proc/sys/net/ipv4/ip_local_port_range"};
    int first = 0, last = 0;
    if (range >> first >> last && 0 < first && first <= last && last <= 65535) return {first, last};
    return {32768, 60999};
}

// A socket of loopback on the first free port below `port`; -1 when there is none.
int SocketBelow(int port) {
    for (int below = port - 1; below >= 1024; --below) {
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = LoopbackAddress(below);
        if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return socket;
        close(socket);
    }
    return -1;
}

int PortOf(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

std::optional<host::SessionInfo> FirstFound(const std::optional<std::vector<host::SessionInfo>>& found, auto matches) {
    if (!found) return std::nullopt;
    const auto first = std::ranges::find_if(*found, matches);
    return first == found->end() ? std::nullopt : std::optional{*first};
}

constexpr int kPoseSearchMilliseconds = 500;

// Answers from a port below the server's sort before its own, so that a client that takes the first of the server's
// name takes the stranger's.
int Pose(std::uint16_t port, Clock::time_point end) {
    if (enet_initialize() != 0) return 1;
    setenv("SKORV_PEERS", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    const auto server = FirstFound(host::FindSessions(NetworkSession::kApplication, 1000),
                                   [port](const host::SessionInfo& s) { return s.address.port == port; });
    if (!server) {
        std::printf("pose: no server at port %d\n", port);
        return 1;
    }
    const std::string name = server->name;
    const int own = SocketBelow(port);
    if (own < 0) {
        std::printf("pose: no free port below %d\n", port);
        return 1;
    }

    std::atomic<long> sent = 0;
    std::thread stranger{[&] {
        std::mt19937 random{std::random_device{}()};
        host::Beacon answer{.kind = host::Beacon::Kind::kAnswer,
                            .application = NetworkSession::kApplication,
                            .session = Word(random),
                            .playerCount = server->playerCount};
        name.copy(answer.name.data(), answer.name.size());
        const auto [first, last] = EphemeralPorts();
        while (Clock::now() < end) {
            for (int at = first; at <= last; ++at) {
                answer.word = Word(random);
                const sockaddr_in target = LoopbackAddress(at);
                sent += sendto(own, &answer, sizeof answer, 0, reinterpret_cast<const sockaddr*>(&target),
                               sizeof target) == static_cast<ssize_t>(sizeof answer);
            }
        }
    }};
    // It stands for a socket of a search, which the system placed among the ephemeral ports.
    const int witness = OpenLoopbackSocket(0);
    std::atomic<long> witnessed = 0;
    std::thread watch{[&] {
        std::array<std::uint8_t, sizeof(host::Beacon)> datagram;
        while (Clock::now() < end) {
            pollfd wait{witness, POLLIN, 0};
            if (poll(&wait, 1, 10) <= 0) continue;
            while (recv(witness, datagram.data(), datagram.size(), 0) == sizeof datagram) {
                witnessed += host::Beacon::Parse(datagram, host::Beacon::Kind::kAnswer, NetworkSession::kApplication)
                                 .has_value();
            }
        }
    }};

    Joins joins;
    int tookTheStrangers = 0;
    while (Clock::now() < end) {
        const Clock::time_point start = Clock::now();
        const auto chosen = FirstFound(host::FindSessions(NetworkSession::kApplication, kPoseSearchMilliseconds),
                                       [&](const host::SessionInfo& s) { return s.name == name; });
        tookTheStrangers += chosen && chosen->address.port != port;
        const auto session = chosen ? host::JoinSession(NetworkSession::kApplication, chosen->address) : nullptr;
        joins.Note(Clock::now() - start, session != nullptr);
    }
    stranger.join();
    watch.join();
    const long droppedAtWitness = DropsAt(PortOf(witness)).value_or(0);
    std::printf(
        "pose: %ld answers in the name of '%s' from another port of its address, %ld of which reached a "
        "socket on an ephemeral port (%ld more dropped there); ",
        sent.load(), name.c_str(), witnessed.load(), droppedAtWitness);
    joins.Print();
    std::printf(", %d took the stranger's address\n", tookTheStrangers);
    close(own);
    close(witness);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words.size() == 3 && (words[0] == "spray" || words[0] == "pose")) {
        const auto port = Parsed(words[1], 65535);
        const auto seconds = Parsed(words[2], kLongestRunSeconds);
        if (!port || !seconds) return 2;
        const Clock::time_point end = Clock::now() + std::chrono::seconds{*seconds};
        const auto serverPort = static_cast<std::uint16_t>(*port);
        return words[0] == "spray" ? SprayAtJoins(serverPort, end) : Pose(serverPort, end);
    }
    if (words.size() == 2 && (words[0] == "quit" || words[0] == "forge" || words[0] == "spray")) {
        const auto port = Parsed(words[1], 65535);
        if (!port) return 2;
        const auto serverPort = static_cast<std::uint16_t>(*port);
        return words[0] == "quit" ? Quit(serverPort) : words[0] == "forge" ? Forge(serverPort) : Spray(serverPort);
    }
    if ((words.size() == 2 || (words.size() == 3 && words[2] == "to-host")) && words[0] == "guess") {
        const auto port = Parsed(words[1], 65535);
        if (!port) return 2;
        return Guess(static_cast<std::uint16_t>(*port), words.size() == 3);
    }
    if (words.size() == 3 && words[0] == "flood") {
        const auto port = Parsed(words[1], 65535);
        const auto seconds = Parsed(words[2], kLongestRunSeconds);
        if (!port || !seconds) return 2;
        return Flood(static_cast<std::uint16_t>(*port), Clock::now() + std::chrono::seconds{*seconds});
    }
    const bool idle = words.size() == 4 && words[0] == "idle";
    const bool babble = words.size() == 4 && words[0] == "babble";
    const bool addressed = (words.size() == 4 || words.size() == 5) &&
                           (words[0] == "half-open" || std::ranges::count(kVanishings, words[0]) > 0);
    const bool bySockets = addressed && words[0] != "half-open";
    const int mostCount = idle ? kMostIdle : bySockets ? kMostSockets : kMostPerSecond;
    const bool known = idle || babble || addressed;
    const auto port = Parsed(known ? words[1] : "", 65535);
    const auto count = Parsed(known ? words[2] : "", mostCount);
    const auto seconds = Parsed(known ? words[3] : "", kLongestRunSeconds);
    const auto addresses = words.size() == 5 ? Parsed(words[4], kMostAddresses) : 0;
    if (!port || !count || !seconds || !addresses) {
        std::fputs(
            "usage: crowd idle PORT COUNT SECONDS | crowd half-open PORT PER_SECOND SECONDS [ADDRESSES]"
            " | crowd vanish|leave|acknowledge|answer|abandon|hold|retry PORT SOCKETS SECONDS [ADDRESSES]"
            " | crowd babble PORT PER_SECOND SECONDS | crowd flood PORT SECONDS | crowd quit PORT | crowd forge PORT"
            " | crowd guess PORT [to-host] | crowd spray PORT [SECONDS] | crowd pose PORT SECONDS\n",
            stderr);
        return 2;
    }
    const Clock::time_point end = Clock::now() + std::chrono::seconds{*seconds};
    const auto serverPort = static_cast<std::uint16_t>(*port);
    if (idle) return StayIdle(serverPort, *count, end);
    if (babble) return Babble(serverPort, *count, end);
    if (words[0] == "half-open") return KnockAndRun(serverPort, *count, *addresses, end);
    const auto vanishing = static_cast<Vanishing>(std::ranges::find(kVanishings, words[0]) - std::begin(kVanishings));
    return Vanish(serverPort, *count, *addresses, vanishing, end);
}
