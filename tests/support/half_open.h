#pragma once

#include <enet/enet.h>

#include <cstdint>

#include "host/net/endpoint.h"

// A connect to `server` that is never finished: it comes from a socket of its own on the address `from` (in network
// byte order), which is closed at once, as a forged sender would leave it. False when it could not be sent.
inline bool KnockAndRun(std::uint32_t from, const ENetAddress& server, std::uint32_t tag) {
    const ENetAddress local{from, ENET_PORT_ANY};
    ENetHost* caller = enet_host_create(&local, 1, 1, 0, 0);
    if (!caller) return false;
    host::SignDatagrams(*caller);
    const bool sent = enet_host_connect(caller, &server, 1, tag) != nullptr;
    if (sent) enet_host_flush(caller);
    enet_host_destroy(caller);
    return sent;
}
