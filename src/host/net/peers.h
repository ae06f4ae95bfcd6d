// The addresses at which sessions are sought, and at which this computer listens.
#pragma once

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

}  // namespace host
