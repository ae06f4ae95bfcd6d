#include "host/net/endpoint.h"

#include <algorithm>
#include <cstring>

#include "host/clock/real_clock.h"

namespace host {
namespace {

constexpr std::size_t kFrameHeaderSize = sizeof(Frame::Kind) + sizeof(PlayerId);
constexpr std::size_t kChannels = 1;  // one, so that everything stays in order

constexpr enet_uint32 kServiceMilliseconds = 10;
// A living peer's thread answers even while its game is loading, so silence can be taken seriously quite soon.
constexpr enet_uint32 kShortestTimeoutMilliseconds = 6000;
constexpr enet_uint32 kLongestTimeoutMilliseconds = 10'000;
constexpr std::uint64_t kFarewellMicroseconds = 2'000'000;

// Minutes of play. A peer that fills the queue beyond this is cut off.
constexpr std::size_t kMostWaitingEvents = 100'000;

// The library's hook for datagrams carries no context.
thread_local Endpoint* ServedEndpoint = nullptr;

}  // namespace

std::uint32_t ConnectionTag(const ApplicationId& application) {
    std::uint32_t tag = 0;
    for (const std::uint32_t word : application) tag = tag * 31 + word;
    return tag;
}

PlayerId Endpoint::LocalId() const {
    const std::lock_guard lock{mutex_};
    return localId_;
}

std::vector<PlayerId> Endpoint::Players() const {
    const std::lock_guard lock{mutex_};
    return players_;
}

bool Endpoint::IsLost() const {
    const std::lock_guard lock{mutex_};
    return lost_;
}

bool Endpoint::Send(PlayerId target, std::span<const std::uint8_t> packet) {
    const std::lock_guard lock{mutex_};
    const bool reachable = target == kEveryoneElse || (target != localId_ && std::ranges::count(players_, target) > 0);
    if (lost_ || !reachable || packet.size() > kLargestPacket) return false;
    Route(target, packet);
    enet_host_flush(network_.get());
    return true;
}

bool Endpoint::HasEvent() const {
    const std::lock_guard lock{mutex_};
    return !events_.empty();
}

std::optional<SessionEvent> Endpoint::Receive() {
    const std::lock_guard lock{mutex_};
    if (events_.empty()) return std::nullopt;
    SessionEvent event = std::move(events_.front());
    events_.pop_front();
    if (event.type == SessionEvent::Type::kPlayerCreated) players_.push_back(event.player);
    if (event.type == SessionEvent::Type::kPlayerDestroyed) std::erase(players_, event.player);
    return event;
}

bool Endpoint::Bind(const Address& address, int connections) {
    static const bool kInitialised = enet_initialize() == 0;
    if (!kInitialised) return false;
    const ENetAddress local{address.ip, address.port};
    network_.reset(enet_host_create(&local, static_cast<std::size_t>(connections), kChannels, 0, 0));
    if (!network_) return false;
    network_->maximumPacketSize = kFrameHeaderSize + kLargestPacket;
    network_->intercept = Intercept;
    return true;
}

void Endpoint::Start() {
    thread_ = std::thread{[this] {
        ServedEndpoint = this;
        while (!stopping_) Serve();
        Disconnect();
    }};
}

void Endpoint::Stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void Endpoint::Enter(PlayerId local, std::vector<PlayerId> others) {
    localId_ = local;
    players_ = std::move(others);
    players_.push_back(local);
}

void Endpoint::Post(SessionEvent::Type type, PlayerId player, std::span<const std::uint8_t> packet) {
    if (type == SessionEvent::Type::kSessionLost) lost_ = true;
    events_.push_back({type, player, {packet.begin(), packet.end()}});
}

void Endpoint::SendFrame(ENetPeer& peer, const Frame& frame) {
    ENetPacket* packet =
        enet_packet_create(nullptr, kFrameHeaderSize + frame.payload.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!packet) return;
    packet->data[0] = static_cast<std::uint8_t>(frame.kind);
    std::memcpy(packet->data + sizeof frame.kind, &frame.player, sizeof frame.player);
    std::ranges::copy(frame.payload, packet->data + kFrameHeaderSize);
    if (enet_peer_send(&peer, 0, packet) != 0) enet_packet_destroy(packet);
}

int Endpoint::Intercept(ENetHost* network, ENetEvent*) {
    Endpoint& endpoint = *ServedEndpoint;
    return !endpoint.stopping_ &&
           endpoint.OnDatagram(network->receivedAddress, {network->receivedData, network->receivedDataLength});
}

void Endpoint::Serve() {
    // One event at a time, so that a flood cannot keep the lock from the owner.
    {
        const std::lock_guard lock{mutex_};
        if (ENetEvent event; enet_host_service(network_.get(), &event, 0) > 0) return Handle(event);
    }
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(network_->socket, &condition, kServiceMilliseconds);
}

void Endpoint::Handle(const ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            enet_peer_timeout(event.peer, 0, kShortestTimeoutMilliseconds, kLongestTimeoutMilliseconds);
            OnConnected(*event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_DISCONNECT: OnDisconnected(*event.peer); break;
        case ENET_EVENT_TYPE_RECEIVE:
            HandlePacket(*event.peer, {event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
    }
}

void Endpoint::HandlePacket(ENetPeer& peer, std::span<const std::uint8_t> bytes) {
    if (events_.size() >= kMostWaitingEvents) {
        enet_peer_disconnect_now(&peer, 0);
        OnDisconnected(peer);
    } else if (bytes.size() >= kFrameHeaderSize && bytes.size() <= kFrameHeaderSize + kLargestPacket) {
        Frame frame{static_cast<Frame::Kind>(bytes[0]), 0, bytes.subspan(kFrameHeaderSize)};
        std::memcpy(&frame.player, &bytes[sizeof frame.kind], sizeof frame.player);
        OnFrame(peer, frame);
    }
}

// Takes leave of every peer once it has acknowledged all that was sent to it, but does not wait long for a dead one.
void Endpoint::Disconnect() {
    const std::span peers{network_->peers, network_->peerCount};
    for (ENetPeer& peer : peers) enet_peer_disconnect_later(&peer, 0);

    const auto gone = [](const ENetPeer& peer) { return peer.state == ENET_PEER_STATE_DISCONNECTED; };
    const std::uint64_t deadline = real_clock::Microseconds() + kFarewellMicroseconds;
    while (!std::ranges::all_of(peers, gone) && real_clock::Microseconds() < deadline) {
        ENetEvent event;
        if (enet_host_service(network_.get(), &event, kServiceMilliseconds) <= 0) continue;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        if (event.type == ENET_EVENT_TYPE_CONNECT) enet_peer_disconnect_now(event.peer, 0);
    }
}

}  // namespace host
