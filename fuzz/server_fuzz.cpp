// Network packets that a running game receives as the server of a network game.
#include "support/network_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnsureNetworkGame(NetRole::kServer);
    DeliverInput({data, size});
    return 0;
}
