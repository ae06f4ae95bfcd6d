#include "host/net/peers.h"

namespace host {

// A scripted run never leaves the machine unless it is told to.
std::string_view DefaultPeers() { return "127.0.0.1"; }

}  // namespace host
