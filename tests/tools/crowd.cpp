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
//   crowd spray PORT
//       a client that joins through a relay of its own, from which tickets with numbers of chance are sent to it in the
//       host's name for its first 300 ms; it tells how long after the spray's end it was let in
//   crowd abandon PORT SOCKETS SECONDS [ADDRESSES]
//       as leave, but the socket is closed as soon as its connect has gone, before it can acknowledge the host's
//       verification of it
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
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "game/net/network_session.h"
#include "host/net/endpoint.h"
#include "host/net/session.h"
#include "host/net/ticket.h"
#include "platform/net/com_port.h"
#include "support/babbler.h"
#include "support/blind_guesses.h"
#include "support/forging_relay.h"
#include "support/half_open.h"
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
constexpr std::string_view kVanishings[] = {"vanish", "leave", "acknowledge", "answer", "abandon", "hold"};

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

int Spray(std::uint16_t port) {
    if (enet_initialize() != 0) return 1;
    const ForgingRelay relay{0, port};
    const std::uint32_t tag = host::ConnectionTag(NetworkSession::kApplication);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + kSprayTime;
    long sprayed = 0;
    // Evenly, so that the host's own ticket seldom finds a gap in which to come first. Until the client has asked for
    // its first ticket, the relay does not know where to send them.
    std::thread spray{[&] {
        std::mt19937 random{std::random_device{}()};
        for (Clock::time_point next = start; next < end; next += kTicketInterval, ++sprayed) {
            while (Clock::now() < next) continue;
            const host::Ticket forged{.tag = tag, .number = static_cast<std::uint32_t>(random())};
            relay.ToClient({reinterpret_cast<const std::uint8_t*>(&forged), sizeof forged});
        }
    }};
    const host::Address relayed{kLoopback, static_cast<std::uint16_t>(relay.Port())};
    const auto session = host::JoinSession(NetworkSession::kApplication, relayed);
    const Clock::time_point joined = Clock::now();
    spray.join();
    const auto seconds = [](Clock::duration span) { return std::chrono::duration<double>(span).count(); };
    std::printf("spray: %ld tickets in the host's name over %lld ms; ", sprayed,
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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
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
            " | crowd vanish|leave|acknowledge|answer|abandon|hold PORT SOCKETS SECONDS [ADDRESSES]"
            " | crowd babble PORT PER_SECOND SECONDS | crowd flood PORT SECONDS | crowd quit PORT | crowd forge PORT"
            " | crowd guess PORT [to-host] | crowd spray PORT\n",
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
