// The addresses at which sessions are sought, and at which this computer listens.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/net/session.h"

namespace host {

// What SKORV_PEERS is when it is not set. Each form of the host has its own.
std::string_view DefaultPeers();

// The entries of SKORV_PEERS, each with the first of its ports. A bad entry is left out, with a line on standard error.
std::vector<Address> Peers();

// The address to listen at, with the first port that a host tries.
Address LocalAddress(const std::vector<Address>& peers);

// The addresses whose bits under the mask are those of `ip`; both in network byte order.
struct Network {
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;

    bool Holds(std::uint32_t address) const { return ((address ^ ip) & mask) == 0; }
};

// One of this computer's IPv4 interfaces, in network byte order; `broadcast` is 0 when it has none.
struct Interface {
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
    std::uint32_t broadcast = 0;
};

// As the system lists them now; none when it cannot.
std::vector<Interface> Interfaces();

// The addresses from which an answer to what was sent to `peer` may come: the peer's own, or when it is the broadcast
// address of some of `interfaces`, any of their networks. The broadcast to all reaches those of all that have one.
std::vector<Network> Answerers(std::uint32_t peer, std::span<const Interface> interfaces);

}  // namespace host
