#pragma once

#include <enet/enet.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "host/net/endpoint.h"
#include "support/ticket.h"

// How a caller leaves a connection that it has made.
enum class Vanishing {
    kSameSocket,  // it connects again from the same socket as soon as it is welcomed or refused
    kFreshPort,   // it closes its socket once the connection is made, before the welcome comes, and calls from another
    kAcknowledged,  // as a fresh port, but it waits for its welcome, acknowledges it and sends a datagram of its own
    kAnswered,      // as acknowledged, and it answers the welcome as the game's client does, then goes quiet
    kUnfinished,    // it closes its socket as soon as its connect has gone, and calls from another
    kHeldBack,      // as acknowledged, but it reads nothing for kHoldMilliseconds after its connect has gone
};

// What the game's client sends when it is welcomed.
inline void AnswerWelcome(ENetPeer& peer) {
    const std::array<std::uint8_t, 5> answer{static_cast<std::uint8_t>(host::Frame::Kind::kAnswer)};
    enet_peer_send(&peer, 0, enet_packet_create(answer.data(), answer.size(), ENET_PACKET_FLAG_RELIABLE));
}

// A caller that connects from the address `from` (in network byte order), with a ticket as the game's client, and
// leaves each connection without a word, so that the host keeps each connection that it leaves until the host ends it.
class VanishingCaller {
public:
    VanishingCaller(std::uint32_t from, const ENetAddress& server, std::uint32_t tag,
                    Vanishing vanishing = Vanishing::kSameSocket)
        : VanishingCaller{std::vector{from}, server, tag, vanishing} {}
    // Each fresh socket on the next of the addresses `from`, in turn.
    VanishingCaller(std::vector<std::uint32_t> from, const ENetAddress& server, std::uint32_t tag, Vanishing vanishing)
        : from_{std::move(from)}, server_{server}, tag_{tag}, vanishing_{vanishing} {
        Call();
    }
    VanishingCaller(const VanishingCaller&) = delete;
    VanishingCaller& operator=(const VanishingCaller&) = delete;
    ~VanishingCaller() { Close(); }

    static constexpr std::chrono::milliseconds kHoldMilliseconds{4000};

    // Waits up to `milliseconds` for what comes; true when that was the end of a connection, and a new one is begun.
    bool Serve(std::uint32_t milliseconds) {
        if (!peer_ || std::chrono::steady_clock::now() < heldUntil_) {
            std::this_thread::sleep_for(std::chrono::milliseconds{milliseconds});
            if (!peer_) Call();
            return false;
        }
        if (vanishing_ == Vanishing::kUnfinished) {
            enet_host_flush(socket_);
            Call();
            return true;
        }
        ENetEvent event;
        if (enet_host_service(socket_, &event, milliseconds) <= 0) return false;
        const bool welcomed = event.type == ENET_EVENT_TYPE_RECEIVE && event.packet->dataLength > 0 &&
                              event.packet->data[0] == static_cast<std::uint8_t>(host::Frame::Kind::kWelcome);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        const bool made = event.type == ENET_EVENT_TYPE_CONNECT && vanishing_ == Vanishing::kFreshPort;
        if (!welcomed && !made && event.type != ENET_EVENT_TYPE_DISCONNECT) return false;
        // The acknowledgement that makes the connection on the host's side too, or that of the welcome.
        if (made || vanishing_ == Vanishing::kAcknowledged || vanishing_ == Vanishing::kAnswered ||
            vanishing_ == Vanishing::kHeldBack) {
            if (welcomed && vanishing_ == Vanishing::kAnswered) AnswerWelcome(*peer_);
            enet_host_flush(socket_);
            if (welcomed) host::AskForTicket(socket_->socket, server_, host::TicketQuestion(tag_));
        }
        Call();
        return true;
    }

private:
    void Call() {
        if (socket_ && vanishing_ == Vanishing::kSameSocket) {
            if (peer_) enet_peer_reset(peer_);
        } else {
            Close();
            const ENetAddress local{from_[calls_++ % from_.size()], ENET_PORT_ANY};
            socket_ = enet_host_create(&local, 1, 2, 0, 0);
            if (socket_) host::SignDatagrams(*socket_);
        }
        const auto ticket = socket_ ? TicketFrom(socket_->socket, server_, tag_, kTicketMilliseconds) : std::nullopt;
        peer_ = ticket ? enet_host_connect(socket_, &server_, 2, *ticket) : nullptr;
        if (peer_ && vanishing_ == Vanishing::kHeldBack) {
            enet_host_flush(socket_);
            heldUntil_ = std::chrono::steady_clock::now() + kHoldMilliseconds;
        }
    }

    void Close() {
        if (socket_) enet_host_destroy(std::exchange(socket_, nullptr));
        peer_ = nullptr;
    }

    static constexpr std::uint32_t kTicketMilliseconds = 200;

    std::vector<std::uint32_t> from_;
    std::size_t calls_ = 0;
    ENetAddress server_;
    std::uint32_t tag_;
    Vanishing vanishing_;
    ENetHost* socket_ = nullptr;
    ENetPeer* peer_ = nullptr;
    std::chrono::steady_clock::time_point heldUntil_;
};

// Vanishing callers, each on a thread of its own, for as long as the crowd lives. `from(i)` is the address of the i-th,
// or with `turns` of them, the i-th calls in turn from those of i, i + sockets, i + 2 * sockets and so on.
class VanishingCrowd {
public:
    VanishingCrowd(int sockets, auto from, const ENetAddress& server, std::uint32_t tag,
                   Vanishing vanishing = Vanishing::kSameSocket, int turns = 1) {
        for (int i = 0; i < sockets; ++i) {
            std::vector<std::uint32_t> addresses;
            for (int turn = 0; turn < turns; ++turn) addresses.push_back(from(i + turn * sockets));
            // Callers that hold back begin in turn over the time that they hold, so that their welcomes come steadily.
            const auto start = std::chrono::steady_clock::now() +
                               (vanishing == Vanishing::kHeldBack ? VanishingCaller::kHoldMilliseconds * i / sockets
                                                                  : std::chrono::milliseconds{});
            callers_.emplace_back([this, addresses, server, tag, vanishing, start](const std::stop_token& stop) {
                while (!stop.stop_requested() && std::chrono::steady_clock::now() < start) {
                    std::this_thread::sleep_for(std::chrono::milliseconds{10});
                }
                VanishingCaller caller{addresses, server, tag, vanishing};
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
