// Callers who take a server's room without playing, on loopback, for runs of the game that last longer than a test:
//   crowd idle PORT COUNT SECONDS
//       COUNT connections that enter the session and never say who they are
//   crowd half-open PORT PER_SECOND SECONDS [ADDRESSES]
//       connects from ever new ports that are never answered: from 127.0.0.1, or in turn from ADDRESSES other
//       loopback addresses, as forged ones would come
// It ends after SECONDS, and tells how many it made.

#include <arpa/inet.h>
#include <enet/enet.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "game/net/network_session.h"
#include "host/net/endpoint.h"
#include "host/net/session.h"
#include "support/half_open.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMostIdle = 64;
constexpr int kMostPerSecond = 1000;
constexpr int kMostAddresses = 250;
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

int KnockAndRun(std::uint16_t port, int perSecond, int addresses, Clock::time_point end) {
    if (enet_initialize() != 0) return 1;
    const ENetAddress server{kLoopback, port};
    const auto interval = std::chrono::microseconds{1'000'000 / perSecond};
    int sent = 0;
    for (auto next = Clock::now(); next < end; next += interval) {
        std::this_thread::sleep_until(next);
        const int from = addresses == 0 ? 1 : 2 + sent % addresses;  // 127.0.0.`from`
        if (KnockAndRun(htonl(INADDR_LOOPBACK - 1 + from), server, host::ConnectionTag(NetworkSession::kApplication))) {
            ++sent;
        }
    }
    std::printf("half-open %d\n", sent);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    const bool idle = words.size() == 4 && words[0] == "idle";
    const bool halfOpen = (words.size() == 4 || words.size() == 5) && words[0] == "half-open";
    const auto port = Parsed(idle || halfOpen ? words[1] : "", 65535);
    const auto count = Parsed(idle || halfOpen ? words[2] : "", idle ? kMostIdle : kMostPerSecond);
    const auto seconds = Parsed(idle || halfOpen ? words[3] : "", kLongestRunSeconds);
    const auto addresses = words.size() == 5 ? Parsed(words[4], kMostAddresses) : 0;
    if (!port || !count || !seconds || !addresses) {
        std::fputs("usage: crowd idle PORT COUNT SECONDS | crowd half-open PORT PER_SECOND SECONDS [ADDRESSES]\n",
                   stderr);
        return 2;
    }
    const Clock::time_point end = Clock::now() + std::chrono::seconds{*seconds};
    const auto serverPort = static_cast<std::uint16_t>(*port);
    return idle ? StayIdle(serverPort, *count, end) : KnockAndRun(serverPort, *count, *addresses, end);
}
