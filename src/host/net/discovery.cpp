#include "host/net/discovery.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "host/clock/real_clock.h"
#include "host/display/window.h"
#include "host/net/peers.h"

namespace host {
namespace {

// Datagrams get lost, and a host may start while the search is on.
constexpr std::uint64_t kMicrosecondsBetweenQuestions = 250'000;
constexpr enet_uint32 kWaitMilliseconds = 10;
constexpr std::size_t kMostSessions = 256;

class Search {
public:
    explicit Search(const ApplicationId& application) : application_{application} {
        std::random_device random;
        for (const Address& address : addresses_) {
            Peer& peer = peers_.emplace_back(Peer{address});
            for (std::uint32_t& word : peer.words) word = random();
        }
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    ~Search() { enet_socket_destroy(socket_); }

    bool Open() {
        const ENetAddress local{LocalAddress(addresses_).ip, ENET_PORT_ANY};
        return socket_ != ENET_SOCKET_NULL && enet_socket_bind(socket_, &local) == 0 &&
               enet_socket_set_option(socket_, ENET_SOCKOPT_NONBLOCK, 1) == 0 &&
               enet_socket_set_option(socket_, ENET_SOCKOPT_BROADCAST, 1) == 0;
    }

    void Ask() {
        Beacon question{.kind = Beacon::Kind::kQuestion, .application = application_};
        const ENetBuffer buffer{&question, sizeof question};
        for (const Peer& peer : peers_) {
            for (int i = 0; i < kSessionPorts; ++i) {
                question.word = peer.words[static_cast<std::size_t>(i)];
                const ENetAddress target{peer.address.ip, static_cast<enet_uint16>(peer.address.port + i)};
                enet_socket_send(socket_, &target, &buffer, 1);
            }
        }
    }

    // Waits a moment for one answer.
    void Listen() {
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(socket_, &condition, kWaitMilliseconds);

        std::array<std::uint8_t, sizeof(Beacon)> datagram;
        ENetBuffer buffer{datagram.data(), datagram.size()};
        ENetAddress sender{};
        if (enet_socket_receive(socket_, &sender, &buffer, 1) != sizeof(Beacon)) return;
        const auto answer = Beacon::Parse(datagram, Beacon::Kind::kAnswer, application_);
        if (answer && Asked(sender, answer->word)) Note(*answer, {sender.host, sender.port});
    }

    // In the order of their addresses, so that the same hosts always give the same list.
    std::vector<SessionInfo> Result() && {
        std::ranges::sort(sessions_, {}, [](const SessionInfo& s) { return std::pair{s.address.ip, s.address.port}; });
        return std::move(sessions_);
    }

private:
    // An entry of SKORV_PEERS, and what was asked of it.
    struct Peer {
        Address address;
        std::array<std::uint32_t, kSessionPorts> words{};  // one for each of its ports
    };

    // Whether the search asked what an answer from `sender` with `word` answers: at the port that it comes from, with
    // that word. The address tells nothing: a host that listens at every address answers from the one that its system
    // prefers for the way back, which need not be the one asked, and the answer to a broadcast comes from anywhere.
    bool Asked(const ENetAddress& sender, std::uint32_t word) const {
        return std::ranges::any_of(peers_, [&](const Peer& peer) {
            const int port = int{sender.port} - int{peer.address.port};
            return port >= 0 && port < kSessionPorts && peer.words[static_cast<std::size_t>(port)] == word;
        });
    }

    void Note(const Beacon& answer, const Address& address) {
        if (answer.playerCount < 0 || answer.playerCount >= kMostPlayers) return;
        if (const auto known = std::ranges::find(ids_, answer.session); known != ids_.end()) {
            sessions_[static_cast<std::size_t>(known - ids_.begin())].playerCount = answer.playerCount;
        } else if (sessions_.size() < kMostSessions) {
            ids_.push_back(answer.session);
            sessions_.push_back(
                {{answer.name.begin(), std::ranges::find(answer.name, '\0')}, answer.playerCount, address});
        }
    }

    ApplicationId application_;
    std::vector<Address> addresses_ = Peers();
    std::vector<Peer> peers_;
    ENetSocket socket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    std::vector<SessionInfo> sessions_;
    std::vector<std::uint32_t> ids_;  // of each session
};

}  // namespace

std::optional<Beacon> Beacon::Parse(std::span<const std::uint8_t> datagram, Kind kind,
                                    const ApplicationId& application) {
    Beacon beacon;
    if (datagram.size() != sizeof beacon) return std::nullopt;
    std::memcpy(&beacon, datagram.data(), sizeof beacon);
    if (beacon.kind != kind || beacon.application != application) return std::nullopt;
    return beacon;
}

std::optional<std::vector<SessionInfo>> FindSessions(const ApplicationId& application, int timeoutMilliseconds) {
    Search search{application};
    if (!search.Open()) return std::nullopt;

    std::uint64_t now = real_clock::Microseconds();
    const std::uint64_t end = now + static_cast<std::uint64_t>(std::max(timeoutMilliseconds, 0)) * 1000;
    for (std::uint64_t nextQuestion = now; now < end; now = real_clock::Microseconds()) {
        if (now >= nextQuestion) {
            search.Ask();
            nextQuestion = now + kMicrosecondsBetweenQuestions;
        }
        search.Listen();
        MainWindow().Pump();
    }
    return std::move(search).Result();
}

}  // namespace host
