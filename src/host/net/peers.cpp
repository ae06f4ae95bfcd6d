#include "host/net/peers.h"

#include <enet/enet.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "host/system/environment.h"

namespace host {
namespace {

std::optional<Address> ParsePeer(std::string_view entry) {
    const std::size_t colon = entry.find(':');
    std::uint16_t port = kDefaultPort;
    if (colon != std::string_view::npos) {
        const char* const end = entry.data() + entry.size();
        const auto [rest, error] = std::from_chars(entry.data() + colon + 1, end, port);
        const bool allPortsExist = port > 0 && port + kSessionPorts - 1 <= std::numeric_limits<std::uint16_t>::max();
        if (error != std::errc{} || rest != end || !allPortsExist) return std::nullopt;
    }
    ENetAddress resolved{};
    if (enet_address_set_host(&resolved, std::string{entry.substr(0, colon)}.c_str()) != 0) return std::nullopt;
    return Address{resolved.host, port};
}

bool IsLoopback(const Address& address) { return ntohl(address.ip) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET; }

}  // namespace

std::vector<Address> Peers() {
    const std::string_view setting = Environment("SKORV_PEERS");
    const std::string_view list = setting.empty() ? DefaultPeers() : setting;

    std::vector<Address> peers;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find_first_of(", ", start), list.size());
        const std::string entry{list.substr(start, end - start)};
        start = end + 1;
        if (entry.empty()) continue;
        if (const auto peer = ParsePeer(entry)) {
            peers.push_back(*peer);
        } else {
            std::fprintf(stderr, "SKORV_PEERS: cannot use '%s'\n", entry.c_str());
        }
    }
    return peers;
}

Address LocalAddress(const std::vector<Address>& peers) {
    if (peers.empty()) return {htonl(INADDR_LOOPBACK), kDefaultPort};
    return {std::ranges::all_of(peers, IsLoopback) ? peers.front().ip : ENET_HOST_ANY, peers.front().port};
}

}  // namespace host
