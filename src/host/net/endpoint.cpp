#include "host/net/endpoint.h"

#include <enet/time.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <unordered_map>

#include "host/clock/real_clock.h"

namespace host {
namespace {

constexpr std::size_t kFrameHeaderSize = sizeof(Frame::Kind) + sizeof(PlayerId);
constexpr std::size_t kSequenceSize = sizeof(std::uint32_t);

// Everything reliable goes on one channel, so that it stays in order; latest frames go on the other.
constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kLatestChannel = 1;
constexpr std::size_t kChannels = 2;

constexpr enet_uint32 kServiceMilliseconds = 10;
constexpr std::uint64_t kTendMicroseconds = 10'000;
// On leaving, how long a peer may say nothing before it is taken for dead, and how long one that keeps answering is
// waited for: a busy machine may take seconds to acknowledge all that was sent to it, the last word included.
constexpr std::uint64_t kFarewellMicroseconds = 2'000'000;
constexpr std::uint64_t kLongestFarewellMicroseconds = 10'000'000;

// The library's own rule for giving up would cut a living peer on a line that loses every fifth datagram, whenever one
// packet was unlucky a few times in a row. Silence decides instead; this only ends a connection on which a reliable
// packet has waited minutes. With the shortest and the longest time alike, the count of resends never decides first.
constexpr enet_uint32 kLibraryTimeoutMilliseconds = 120'000;
constexpr enet_uint32 kLibraryResendLimit = ENET_PEER_TIMEOUT_LIMIT;

// The library doubles the wait before each resend of a reliable packet. On a line that loses a fifth of the datagrams a
// packet and its acknowledgement both arrive only two times in three, so a few unlucky tries in a row would hold it,
// and everything reliable behind it, for many seconds; a connect, for longer than a client waits to be welcomed. The
// waits are held to this instead.
constexpr enet_uint32 kLongestResendMilliseconds = 500;

// The library has no call for its waits, nor for its throttle, so they are set in its own records, whose layout is that
// of this release. Built or run with any other, the library keeps its own.
constexpr ENetVersion kKnownLibrary = ENET_VERSION_CREATE(1, 3, 17);

constexpr int kLatestRepeats = 4;
constexpr std::uint64_t kLatestRepeatMicroseconds = 50'000;
constexpr std::size_t kMostStreamsPerPeer = kMostPlayers + 1;  // the target "everyone" included
// A player's frames may still be on their way after the player has gone, and must not open its stream again. They come
// within moments, in which few others go.
constexpr std::size_t kMostGoneRemembered = 2 * kMostPlayers;

// What an end sends, outside the connection, to a peer whose connection it cuts. The connection's number, which the
// two ends chose at random, keeps strangers from forging it. Sent several times, since a datagram may be lost.
constexpr std::uint32_t kFarewellTag = 0x2E564B53;  // "SKV."
constexpr int kFarewellCopies = 3;
struct Farewell {
    std::uint32_t tag = kFarewellTag;
    std::uint32_t connection = 0;
};

// Minutes of play. When the queue is this full, the peer that holds the most of it is cut off.
constexpr std::size_t kMostWaitingEvents = 100'000;

// The library's hook for datagrams carries no context.
thread_local Endpoint* ServedEndpoint = nullptr;

bool IsNewer(std::uint32_t sequence, std::uint32_t than) { return static_cast<std::int32_t>(sequence - than) > 0; }

bool IsConnected(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_CONNECTED || peer.state == ENET_PEER_STATE_DISCONNECT_LATER;
}

bool KnowsLibrary() {
    static const bool known = ENET_VERSION == kKnownLibrary && enet_linked_version() == kKnownLibrary;
    return known;
}

// The library looks for packets to resend only once the time that it worked out from the longest wait has come, so that
// time is brought forward as well.
void HoldResendWaits(ENetPeer& peer) {
    // The library's lists hold each command by its first member.
    ENetList& sent = peer.sentReliableCommands;
    for (ENetListIterator at = enet_list_begin(&sent); at != enet_list_end(&sent); at = enet_list_next(at)) {
        ENetOutgoingCommand& command = *reinterpret_cast<ENetOutgoingCommand*>(at);
        command.roundTripTimeout = std::min(command.roundTripTimeout, kLongestResendMilliseconds);
        const enet_uint32 due = command.sentTime + command.roundTripTimeout;
        if (ENET_TIME_LESS(due, peer.nextTimeout)) peer.nextTimeout = due;
    }
}

}  // namespace

std::uint32_t ConnectionTag(const ApplicationId& application) {
    std::uint32_t tag = 0;
    for (const std::uint32_t word : application) tag = tag * 31 + word;
    return tag;
}

ENetPeer* Connect(ENetHost& network, const ENetAddress& address, std::size_t channels, std::uint32_t data) {
    // The library takes the seed's next number.
    network.randomSeed = std::random_device{}();
    return enet_host_connect(&network, &address, channels, data);
}

void SignDatagrams(ENetHost& network) { network.checksum = enet_crc32; }

bool SameSocket(const ENetAddress& a, const ENetAddress& b) { return a.host == b.host && a.port == b.port; }

std::unique_lock<std::mutex> Endpoint::OwnerLock() const { return lock_.ForOwner(); }

PlayerId Endpoint::LocalId() const {
    const auto lock = OwnerLock();
    return localId_;
}

std::vector<PlayerId> Endpoint::Players() const {
    const auto lock = OwnerLock();
    return players_;
}

bool Endpoint::IsLost() const {
    const auto lock = OwnerLock();
    return lost_;
}

bool Endpoint::Send(PlayerId target, std::span<const std::uint8_t> packet) {
    return SendAs(Frame::Kind::kPacket, target, packet);
}

bool Endpoint::SendLatest(PlayerId target, std::span<const std::uint8_t> packet) {
    return SendAs(Frame::Kind::kLatestPacket, target, packet);
}

bool Endpoint::SendAs(Frame::Kind kind, PlayerId target, std::span<const std::uint8_t> packet) {
    const auto lock = OwnerLock();
    const bool reachable = target == kEveryoneElse || (target != localId_ && std::ranges::count(players_, target) > 0);
    if (lost_ || !reachable || packet.size() > kLargestPacket) return false;
    Route(target, packet, kind);
    enet_host_flush(network_.get());
    return true;
}

bool Endpoint::HasEvent() const {
    const auto lock = OwnerLock();
    return !events_.empty();
}

std::optional<SessionEvent> Endpoint::Receive() {
    const auto lock = OwnerLock();
    if (events_.empty()) return std::nullopt;
    SessionEvent event = std::move(events_.front());
    events_.pop_front();
    if (event.type == SessionEvent::Type::kPlayerCreated) players_.push_back(event.player);
    if (event.type == SessionEvent::Type::kPlayerDestroyed) std::erase(players_, event.player);
    return event;
}

void Endpoint::Drop(PlayerId player) {
    const auto lock = OwnerLock();
    if (ENetPeer* peer = PeerOf(player)) Cut(*peer);
}

void Endpoint::HoldPlace(PlayerId player) {
    const auto lock = OwnerLock();
    OnPlaceHeld(player);
}

bool Endpoint::Bind(const Address& address, int connections) {
    static const bool kInitialised = enet_initialize() == 0;
    if (!kInitialised) return false;
    const ENetAddress local{address.ip, address.port};
    network_.reset(enet_host_create(&local, static_cast<std::size_t>(connections), kChannels, 0, 0));
    if (!network_) return false;
    network_->maximumPacketSize = kFrameHeaderSize + kSequenceSize + kLargestPacket;
    network_->intercept = Intercept;
    SignDatagrams(*network_);
    heardAt_.assign(network_->peerCount, 0);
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
    // A connection has room for only so many streams, and players come and go on it for as long as it lasts.
    if (type == SessionEvent::Type::kPlayerDestroyed) {
        std::erase_if(streams_, [&](const Stream& stream) { return stream.player == player; });
        gone_.push_back(player);
        if (gone_.size() > kMostGoneRemembered) gone_.erase(gone_.begin());
    }
    events_.push_back({type, player, {packet.begin(), packet.end()}});
}

void Endpoint::SendFrame(ENetPeer& peer, const Frame& frame) {
    const bool latest = frame.kind == Frame::Kind::kLatestPacket;
    Stream* stream = latest ? StreamOf(peer, frame.player) : nullptr;
    if (latest && !stream) return;

    const std::size_t headerSize = latest ? kFrameHeaderSize + kSequenceSize : kFrameHeaderSize;
    const enet_uint32 flags = latest ? ENET_PACKET_FLAG_UNSEQUENCED : ENET_PACKET_FLAG_RELIABLE;
    ENetPacket* packet = enet_packet_create(nullptr, headerSize + frame.payload.size(), flags);
    if (!packet) return;
    packet->data[0] = static_cast<std::uint8_t>(frame.kind);
    std::memcpy(packet->data + sizeof frame.kind, &frame.player, sizeof frame.player);
    if (stream) std::memcpy(packet->data + kFrameHeaderSize, &++stream->sent, sizeof stream->sent);
    std::ranges::copy(frame.payload, packet->data + headerSize);

    if (stream) {
        stream->last.assign(packet->data, packet->data + packet->dataLength);
        stream->repeatsLeft = kLatestRepeats;
        stream->repeatAt = real_clock::Microseconds() + kLatestRepeatMicroseconds;
    }
    if (enet_peer_send(&peer, latest ? kLatestChannel : kReliableChannel, packet) != 0) enet_packet_destroy(packet);
}

std::uint32_t Endpoint::Behind(const ENetPeer& peer, enet_uint32 now) {
    // What was sent again is no longer on the list of what waits, but the library remembers when the first of it went.
    enet_uint32 waited = peer.earliestTimeout == 0 ? 0 : ENET_TIME_DIFFERENCE(now, peer.earliestTimeout);
    if (!enet_list_empty(&peer.sentReliableCommands)) {
        const auto& oldest = *static_cast<const ENetOutgoingCommand*>(enet_list_front(&peer.sentReliableCommands));
        waited = std::max(waited, ENET_TIME_DIFFERENCE(now, oldest.sentTime));
    }
    const enet_uint32 excuse = std::max(LongestRoundTrip(peer), kShortestExcuseMilliseconds);
    return waited > excuse ? waited - excuse : 0;
}

void Endpoint::Probe(ENetPeer& peer) {
    if (enet_list_empty(&peer.sentReliableCommands) && enet_list_empty(&peer.outgoingCommands)) enet_peer_ping(&peer);
}

void Endpoint::Cut(ENetPeer& peer) {
    SendFarewell(peer);
    Forget(peer);
    enet_peer_disconnect_now(&peer, 0);
}

void Endpoint::SendFarewell(const ENetPeer& peer) { SendFarewell(peer.address, peer.connectID); }

void Endpoint::SendFarewell(const ENetAddress& socket, std::uint32_t connection) {
    Farewell farewell{.connection = connection};
    const ENetBuffer buffer{&farewell, sizeof farewell};
    for (int copy = 0; copy < kFarewellCopies; ++copy) enet_socket_send(network_->socket, &socket, &buffer, 1);
}

// Without a word to the peer, who has said that it is going.
void Endpoint::Lose(ENetPeer& peer) {
    Forget(peer);
    enet_peer_reset(&peer);
}

// Whichever way a connection ends, its slot may serve a new one.
void Endpoint::Forget(ENetPeer& peer) {
    OnDisconnected(peer);
    std::erase_if(streams_, [&](const Stream& stream) { return stream.peer == &peer; });
}

// While it takes leave, an end only notes who still answers.
int Endpoint::Intercept(ENetHost* network, ENetEvent*) {
    Endpoint& endpoint = *ServedEndpoint;
    const std::span<const std::uint8_t> datagram{network->receivedData, network->receivedDataLength};
    if (endpoint.stopping_) {
        endpoint.NoteHeard(network->receivedAddress, datagram);
        return 0;
    }
    return endpoint.Hear(network->receivedAddress, datagram) || endpoint.OnDatagram(network->receivedAddress, datagram);
}

// True for a farewell, which ends the connection that it names.
bool Endpoint::Hear(const ENetAddress& sender, std::span<const std::uint8_t> datagram) {
    Farewell farewell;
    const bool isFarewell = datagram.size() == sizeof farewell &&
                            (std::memcpy(&farewell, datagram.data(), sizeof farewell), farewell.tag == kFarewellTag);
    if (!isFarewell) {
        if (ENetPeer* peer = NoteHeard(sender, datagram)) OnHeard(*peer);
        return false;
    }
    for (ENetPeer& peer : Slots()) {
        // Also while the connection is being made: a host that gives up a connect tells it so.
        if (peer.state != ENET_PEER_STATE_DISCONNECTED && SameSocket(peer.address, sender) &&
            farewell.connection == peer.connectID) {
            sentAway_ = true;
            Lose(peer);
        }
    }
    return true;
}

ENetPeer* Endpoint::NoteHeard(const ENetAddress& sender, std::span<const std::uint8_t> datagram) {
    ENetPeer* peer = Signer(sender, datagram);
    if (peer) heardAt_[SlotOf(*peer)] = real_clock::Microseconds();
    return peer;
}

// The connection whose checksum the datagram bears, as the library will check it: a forged datagram bears none, and
// nothing that comes of it may count as a word from the peer.
ENetPeer* Endpoint::Signer(const ENetAddress& sender, std::span<const std::uint8_t> datagram) {
    enet_uint16 peerId;
    if (datagram.size() < sizeof peerId) return nullptr;
    std::memcpy(&peerId, datagram.data(), sizeof peerId);
    peerId = ENET_NET_TO_HOST_16(peerId);
    const std::size_t slot = peerId & ENET_PROTOCOL_MAXIMUM_PEER_ID;
    const std::size_t checksumAt =
        peerId & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? sizeof(ENetProtocolHeader) : sizeof peerId;
    if (slot >= network_->peerCount || datagram.size() < checksumAt + sizeof(enet_uint32)) return nullptr;
    ENetPeer& peer = Slots()[slot];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED || !SameSocket(peer.address, sender)) return nullptr;

    // Summed with the connection's number in the checksum's place.
    enet_uint32 claimed;
    std::memcpy(&claimed, &datagram[checksumAt], sizeof claimed);
    const std::span rest = datagram.subspan(checksumAt + sizeof claimed);
    const ENetBuffer parts[] = {{const_cast<std::uint8_t*>(datagram.data()), checksumAt},
                                {&peer.connectID, sizeof peer.connectID},
                                {const_cast<std::uint8_t*>(rest.data()), rest.size()}};
    return enet_crc32(parts, std::size(parts)) == claimed ? &peer : nullptr;
}

// One event at a time, so that a waiting owner comes first after each.
void Endpoint::Serve() {
    {
        const auto lock = lock_.ForThread();
        Tend();
        if (ENetEvent event; enet_host_service(network_.get(), &event, 0) > 0) return Handle(event);
    }
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(network_->socket, &condition, kServiceMilliseconds);
}

void Endpoint::Tend() {
    const std::uint64_t now = real_clock::Microseconds();
    if (now < tendAt_) return;
    tendAt_ = now + kTendMicroseconds;

    for (Stream& stream : streams_) {
        if (stream.repeatsLeft == 0 || now < stream.repeatAt) continue;
        --stream.repeatsLeft;
        stream.repeatAt = now + kLatestRepeatMicroseconds;
        ENetPacket* packet = enet_packet_create(stream.last.data(), stream.last.size(), ENET_PACKET_FLAG_UNSEQUENCED);
        if (packet && enet_peer_send(stream.peer, kLatestChannel, packet) != 0) enet_packet_destroy(packet);
    }

    for (ENetPeer& peer : Slots()) {
        if (peer.state == ENET_PEER_STATE_DISCONNECTED) continue;
        if (IsConnected(peer) && now - heardAt_[SlotOf(peer)] > kSilenceMicroseconds) {
            Cut(peer);
            continue;
        }
        if (KnowsLibrary()) HoldResendWaits(peer);
    }
    OnTend(now);
}

void Endpoint::Handle(const ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            heardAt_[SlotOf(*event.peer)] = real_clock::Microseconds();
            enet_peer_timeout(event.peer, kLibraryResendLimit, kLibraryTimeoutMilliseconds,
                              kLibraryTimeoutMilliseconds);
            // Heavy loss makes the round trips vary, which must not make the library hold latest frames back.
            enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
            if (KnowsLibrary()) event.peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
            OnConnected(*event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_DISCONNECT: Forget(*event.peer); break;
        case ENET_EVENT_TYPE_RECEIVE:
            HandlePacket(*event.peer, {event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
    }
}

void Endpoint::HandlePacket(ENetPeer& peer, std::span<const std::uint8_t> bytes) {
    if (events_.size() >= kMostWaitingEvents && !MakeRoom(peer)) return;
    if (bytes.size() < kFrameHeaderSize) return;
    Frame frame{static_cast<Frame::Kind>(bytes[0]), 0, bytes.subspan(kFrameHeaderSize)};
    std::memcpy(&frame.player, &bytes[sizeof frame.kind], sizeof frame.player);
    if (frame.kind == Frame::Kind::kLatestPacket) {
        std::uint32_t sequence;
        if (frame.payload.size() < sizeof sequence) return;
        std::memcpy(&sequence, frame.payload.data(), sizeof sequence);
        frame.payload = frame.payload.subspan(sizeof sequence);
        if (!IsNewest(peer, frame.player, sequence)) return;
    }
    if (frame.payload.size() <= kLargestPacket) OnFrame(peer, frame);
}

// Whoever holds the most of what waits in the queue filled it, and goes with all that it holds but the notices, which
// keep its coming and going in order: it is cut, or has gone already. When its share frees no room, the peer whose
// packet found the queue full is cut instead, and so is a client's one connection, through which everything comes.
// False when `peer` is cut.
bool Endpoint::MakeRoom(ENetPeer& peer) {
    const PlayerId holder = MostQueued();
    const auto held = [&](const SessionEvent& event) {
        return event.player == holder &&
               (event.type == SessionEvent::Type::kPacket || event.type == SessionEvent::Type::kRefused);
    };
    if (!IsHost() || std::erase_if(events_, held) == 0) {
        Cut(peer);
        return false;
    }
    ENetPeer* const holderPeer = PeerOf(holder);
    if (holderPeer) Cut(*holderPeer);
    return holderPeer != &peer;
}

PlayerId Endpoint::MostQueued() const {
    std::unordered_map<PlayerId, std::size_t> queued;
    PlayerId most = 0;
    std::size_t mostCount = 0;
    for (const SessionEvent& event : events_) {
        if (event.player == 0) continue;
        if (const std::size_t count = ++queued[event.player]; count > mostCount) {
            most = event.player;
            mostCount = count;
        }
    }
    return most;
}

// A copy, or one that was overtaken, is dropped.
bool Endpoint::IsNewest(ENetPeer& peer, PlayerId player, std::uint32_t sequence) {
    Stream* stream = StreamOf(peer, player);
    if (!stream || !IsNewer(sequence, stream->received)) return false;
    stream->received = sequence;
    return true;
}

Endpoint::Stream* Endpoint::StreamOf(ENetPeer& peer, PlayerId player) {
    const auto same = [&](const Stream& stream) { return stream.peer == &peer && stream.player == player; };
    if (const auto found = std::ranges::find_if(streams_, same); found != streams_.end()) return &*found;
    if (std::ranges::count(gone_, player) > 0) return nullptr;
    const auto onPeer = [&](const Stream& stream) { return stream.peer == &peer; };
    if (static_cast<std::size_t>(std::ranges::count_if(streams_, onPeer)) >= kMostStreamsPerPeer) return nullptr;
    return &streams_.emplace_back(Stream{&peer, player});
}

// Takes leave of every peer once it has acknowledged all that was sent to it, but does not wait long for a dead one.
void Endpoint::Disconnect() {
    const std::span peers = Slots();
    for (ENetPeer& peer : peers) enet_peer_disconnect_later(&peer, 0);

    const std::uint64_t start = real_clock::Microseconds();
    const auto waitedFor = [&](const ENetPeer& peer) {
        const std::uint64_t heard = std::max(start, heardAt_[SlotOf(peer)]);
        return peer.state == ENET_PEER_STATE_DISCONNECTED || real_clock::Microseconds() - heard > kFarewellMicroseconds;
    };
    while (!std::ranges::all_of(peers, waitedFor) &&
           real_clock::Microseconds() - start < kLongestFarewellMicroseconds) {
        ENetEvent event;
        if (enet_host_service(network_.get(), &event, kServiceMilliseconds) <= 0) continue;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        if (event.type == ENET_EVENT_TYPE_CONNECT) enet_peer_disconnect_now(event.peer, 0);
    }
}

}  // namespace host
