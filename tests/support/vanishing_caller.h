#pragma once

#include <enet/enet.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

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

// Vanishing callers, each on a thread of its own, for as long as the crowd lives. `from(i)` is the address of the i-th.
class VanishingCrowd {
public:
    VanishingCrowd(int sockets, auto from, const ENetAddress& server, std::uint32_t tag) {
        for (int i = 0; i < sockets; ++i) {
            callers_.emplace_back([this, address = from(i), server, tag](const std::stop_token& stop) {
                VanishingCaller caller{address, server, tag};
                while (!stop.stop_requested()) connections_ += caller.Serve(10);
            });
        }
    }

    // The connections that have ended and been begun again.
    long Connections() const { return connections_; }

private:
    std::atomic<long> connections_ = 0;
    std::vector<std::jthread> callers_;  // last, so that they stop before what they count goes
};
