#pragma once

#include <enet/enet.h>

#include <cstdint>

#include "host/net/endpoint.h"

// A caller that connects from one socket on the address `from` (in network byte order) and, as soon as it is welcomed
// or refused, connects again from the same socket without a word, so that the host keeps each connection that it
// leaves until the host ends it.
class VanishingCaller {
public:
    VanishingCaller(std::uint32_t from, const ENetAddress& server, std::uint32_t tag) : server_{server}, tag_{tag} {
        const ENetAddress local{from, ENET_PORT_ANY};
        socket_ = enet_host_create(&local, 1, 2, 0, 0);
        if (socket_) peer_ = enet_host_connect(socket_, &server_, 2, tag_);
    }
    VanishingCaller(const VanishingCaller&) = delete;
    VanishingCaller& operator=(const VanishingCaller&) = delete;
    ~VanishingCaller() {
        if (socket_) enet_host_destroy(socket_);
    }

    // Waits up to `milliseconds` for what comes; true when that was the end of a connection, and a new one is begun.
    bool Serve(std::uint32_t milliseconds) {
        ENetEvent event;
        if (!peer_ || enet_host_service(socket_, &event, milliseconds) <= 0) return false;
        const bool welcomed = event.type == ENET_EVENT_TYPE_RECEIVE && event.packet->dataLength > 0 &&
                              event.packet->data[0] == static_cast<std::uint8_t>(host::Frame::Kind::kWelcome);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        if (!welcomed && event.type != ENET_EVENT_TYPE_DISCONNECT) return false;
        enet_peer_reset(peer_);
        peer_ = enet_host_connect(socket_, &server_, 2, tag_);
        return true;
    }

private:
    ENetAddress server_;
    std::uint32_t tag_;
    ENetHost* socket_ = nullptr;
    ENetPeer* peer_ = nullptr;
};
