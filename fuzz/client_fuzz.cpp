// Network packets that a running game receives as the client of a network game.
#include "support/network_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnsureNetworkGame(NetRole::kClient);
    DeliverInput({data, size});
    return 0;
}
