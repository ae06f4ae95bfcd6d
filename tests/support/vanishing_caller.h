#pragma once

#include <enet/enet.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "host/net/endpoint.h"
#include "support/blind_guesses.h"
#include "support/ticket.h"

// How a caller leaves a connection that it has made.
enum class Vanishing {
    kSameSocket,  // it connects again from the same socket as soon as it is welcomed or refused
    kFreshPort,   // it closes its socket once the connection is made, before the welcome comes, and calls from another
    kAcknowledged,  // as a fresh port, but it waits for its welcome, acknowledges it and sends a datagram of its own
    kAnswered,      // as acknowledged, and it answers the welcome as the game's client does, then goes quiet
    kUnfinished,    // it closes its socket as soon as its connect has gone, and calls from another
    kHeldBack,      // as acknowledged, but it reads nothing for kHoldMilliseconds after its connect has gone
    // From one socket, it never finishes its connect, and when the host gives that up, it asks again at once for a
    // ticket that quotes it, as the game's client does
    kTriesAgain,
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
        if (vanishing_ == Vanishing::kTriesAgain && peer_) return AwaitFarewell(milliseconds);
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
    // Takes in what comes without letting the library read it, so that the connect is never finished and its farewell
    // is seen. True when the host gave the connect up, or after the time that the host gives one.
    bool AwaitFarewell(std::uint32_t milliseconds) {
        Listening = this;
        // What is taken in makes no event, so the library would wait for as long as it may.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds{milliseconds};
        for (ENetEvent event; givenUp_ == 0 && std::chrono::steady_clock::now() < end;) {
            enet_host_service(socket_, &event, 1);
        }
        const bool forgotten = std::chrono::steady_clock::now() > calledAt_ + kForgottenAfter;
        if (givenUp_ == 0 && !forgotten) return false;
        Call();
        return true;
    }

    static int ENET_CALLBACK Intercept(ENetHost* socket, ENetEvent*) {
        const std::uint32_t connection = Listening->peer_->connectID;
        const ByteBuffer farewell = guesses::Farewell(connection);
        if (std::ranges::equal(farewell, std::span{socket->receivedData, socket->receivedDataLength})) {
            Listening->givenUp_ = connection;
        }
        return 1;
    }

    void Call() {
        if (socket_ && vanishing_ == Vanishing::kTriesAgain) {
            if (peer_) enet_peer_reset(peer_);
        } else if (socket_ && vanishing_ == Vanishing::kSameSocket) {
            if (peer_) enet_peer_reset(peer_);
        } else {
            Close();
            const ENetAddress local{from_[calls_++ % from_.size()], ENET_PORT_ANY};
            socket_ = enet_host_create(&local, 1, 2, 0, 0);
            if (socket_) host::SignDatagrams(*socket_);
        }
        if (socket_ && vanishing_ == Vanishing::kTriesAgain) socket_->intercept = Intercept;
        const std::uint32_t givenUp = std::exchange(givenUp_, 0);
        const auto ticket =
            socket_ ? TicketFrom(socket_->socket, server_, tag_, kTicketMilliseconds, givenUp) : std::nullopt;
        peer_ = ticket ? enet_host_connect(socket_, &server_, 2, *ticket) : nullptr;
        calledAt_ = std::chrono::steady_clock::now();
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
    // A connect that the host has not given up with a farewell by then, it has forgotten without one.
    static constexpr std::chrono::seconds kForgottenAfter{6};
    static inline thread_local VanishingCaller* Listening = nullptr;  // the library's hook carries no context

    std::vector<std::uint32_t> from_;
    std::size_t calls_ = 0;
    ENetAddress server_;
    std::uint32_t tag_;
    Vanishing vanishing_;
    ENetHost* socket_ = nullptr;
    ENetPeer* peer_ = nullptr;
    std::chrono::steady_clock::time_point heldUntil_;
    std::uint32_t givenUp_ = 0;  // the number of the connect that the host gave up, until it is quoted
    std::chrono::steady_clock::time_point calledAt_;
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
