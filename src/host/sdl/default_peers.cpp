#include "host/net/peers.h"

namespace host {

std::string_view DefaultPeers() { return "127.0.0.1,255.255.255.255"; }

}  // namespace host
