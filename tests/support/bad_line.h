#pragma once

#include <arpa/inet.h>
#include <enet/enet.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "support/loopback_socket.h"

// What a bad line does to each datagram, the same in either direction. Each delay lies anywhere within delay ± jitter,
// so datagrams overtake each other; of those that get through, the `duplicates` part arrives twice, each copy in its
// own time. The same seed loses the same datagrams of the same traffic.
struct LineFaults {
    double loss = 0.05;
    std::chrono::milliseconds delay{100};
    std::chrono::milliseconds jitter{0};
    double duplicates = 0;
    std::uint32_t seed = std::mt19937::default_seed;
    // After the client's first `stallAfter` datagrams, what it sends within `stall` is held until that has passed, as
    // when a busy machine holds the client back.
    int stallAfter = 0;
    std::chrono::milliseconds stall{0};
    // Each connect from the client comes this much later still, as to a host that reads its queue that much later than
    // it read the question for the connect's ticket.
    std::chrono::milliseconds connectLate{0};
};

// A UDP relay on loopback: what is sent to `port` reaches `serverPort` late, and so do the answers on their way back,
// or they are lost or come twice. It relays for as long as it lives.
class BadLine {
public:
    BadLine(int port, int serverPort, const LineFaults& faults = {})
        : faults_(faults), front_(OpenLoopbackSocket(port)), serverPort_(serverPort), random_(faults.seed) {}
    ~BadLine() {
        thread_.request_stop();
        thread_.join();
        close(front_);
        for (const auto& [port, back] : backs_) close(back);
    }

    int Dropped() const { return dropped_; }
    int Duplicated() const { return duplicated_; }

private:
    using Clock = std::chrono::steady_clock;

    struct Datagram {
        int socket;
        int port;
        std::vector<char> bytes;
    };

    // A line without jitter or duplicates draws only for its losses.
    Clock::time_point Due() {
        if (faults_.jitter == Clock::duration::zero()) return Clock::now() + faults_.delay;
        const Clock::duration shortest = std::max<Clock::duration>(faults_.delay - faults_.jitter, {});
        const Clock::duration longest = faults_.delay + faults_.jitter;
        return Clock::now() +
               Clock::duration{std::uniform_int_distribution{shortest.count(), longest.count()}(random_)};
    }

    Clock::time_point HeldBack(Clock::time_point due) {
        if (faults_.stall == Clock::duration::zero() || ++fromClient_ <= faults_.stallAfter) return due;
        if (stallEnd_ == Clock::time_point{}) stallEnd_ = Clock::now() + faults_.stall;
        return std::max(due, stallEnd_);
    }

    // The library's connect is the one datagram that names no peer.
    static bool IsConnect(const std::vector<char>& bytes) {
        enet_uint16 peer;
        if (bytes.size() < sizeof peer) return false;
        std::memcpy(&peer, bytes.data(), sizeof peer);
        return (ENET_NET_TO_HOST_16(peer) & ENET_PROTOCOL_MAXIMUM_PEER_ID) == ENET_PROTOCOL_MAXIMUM_PEER_ID;
    }

    // `route` gives the socket and the port by which a datagram from a port goes on.
    void TakeIn(int from, bool fromClient, auto route) {
        std::array<char, 4096> bytes;
        sockaddr_in sender{};
        for (socklen_t length = sizeof sender;;) {
            const auto size =
                recvfrom(from, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
            if (size < 0) return;
            const auto [socket, port] = route(ntohs(sender.sin_port));
            if (std::bernoulli_distribution{faults_.loss}(random_)) {
                ++dropped_;
                continue;
            }
            const Datagram datagram{socket, port, {bytes.data(), bytes.data() + size}};
            const Clock::duration late =
                fromClient && IsConnect(datagram.bytes) ? faults_.connectLate : Clock::duration{};
            underWay_.emplace((fromClient ? HeldBack(Due()) : Due()) + late, datagram);
            if (faults_.duplicates > 0 && std::bernoulli_distribution{faults_.duplicates}(random_)) {
                ++duplicated_;
                underWay_.emplace(Due(), datagram);
            }
        }
    }

    void Relay() {
        TakeIn(front_, true, [this](int client) {
            if (!backs_.contains(client)) backs_[client] = OpenLoopbackSocket(0);
            return std::pair{backs_[client], serverPort_};
        });
        for (const auto& back : backs_) TakeIn(back.second, false, [&](int) { return std::pair{front_, back.first}; });

        for (; !underWay_.empty() && underWay_.begin()->first <= Clock::now(); underWay_.erase(underWay_.begin())) {
            const auto& [socket, port, bytes] = underWay_.begin()->second;
            const sockaddr_in target = LoopbackAddress(port);
            sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
    }

    const LineFaults faults_;
    int front_;
    int serverPort_;
    std::map<int, int> backs_;  // a socket for each client's port, so that the server can tell them apart
    std::multimap<Clock::time_point, Datagram> underWay_;  // by the time they are due
    std::mt19937 random_;
    int fromClient_ = 0;  // datagrams
    Clock::time_point stallEnd_;
    std::atomic<int> dropped_ = 0;
    std::atomic<int> duplicated_ = 0;
    std::jthread thread_{[this](const std::stop_token& stop) {
        while (!stop.stop_requested()) Relay();
    }};
};
