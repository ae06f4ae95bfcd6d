#pragma once

#include <arpa/inet.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <random>
#include <thread>
#include <vector>

// A UDP relay on loopback: what is sent to `port` reaches `serverPort` 100 ms later, and so do the answers on their
// way back, but for one datagram in twenty.
class BadLine {
public:
    BadLine(int port, int serverPort) : front_(Open(port)), serverPort_(serverPort) {}
    ~BadLine() {
        thread_.request_stop();
        thread_.join();
        close(front_);
        for (const auto& [port, back] : backs_) close(back);
    }

    int Dropped() const { return dropped_; }

private:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kDelay{100};
    static constexpr double kLoss = 0.05;

    struct Datagram {
        Clock::time_point due;
        int socket;
        int port;
        std::vector<char> bytes;
    };

    static sockaddr_in Loopback(int port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}}; }

    static int Open(int port) {
        const int opened = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(port);
        if (bind(opened, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
        return opened;
    }

    // `route` gives the socket and the port by which a datagram from a port goes on.
    void TakeIn(int from, auto route) {
        std::array<char, 4096> bytes;
        sockaddr_in sender{};
        for (socklen_t length = sizeof sender;;) {
            const auto size =
                recvfrom(from, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
            if (size < 0) return;
            const auto [socket, port] = route(ntohs(sender.sin_port));
            if (std::bernoulli_distribution{kLoss}(random_)) {
                ++dropped_;
            } else {
                underWay_.push_back({Clock::now() + kDelay, socket, port, {bytes.data(), bytes.data() + size}});
            }
        }
    }

    void Relay() {
        TakeIn(front_, [this](int client) {
            if (!backs_.contains(client)) backs_[client] = Open(0);
            return std::pair{backs_[client], serverPort_};
        });
        for (const auto& back : backs_) TakeIn(back.second, [&](int) { return std::pair{front_, back.first}; });

        for (; !underWay_.empty() && underWay_.front().due <= Clock::now(); underWay_.pop_front()) {
            const auto& [due, socket, port, bytes] = underWay_.front();
            const sockaddr_in target = Loopback(port);
            sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
    }

    int front_;
    int serverPort_;
    std::map<int, int> backs_;  // a socket for each client's port, so that the server can tell them apart
    std::deque<Datagram> underWay_;
    std::mt19937 random_;
    std::atomic<int> dropped_ = 0;
    std::jthread thread_{[this](const std::stop_token& stop) {
        while (!stop.stop_requested()) Relay();
    }};
};
