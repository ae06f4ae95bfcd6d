// What the host's and a client's end of a session have in common: the connections, the thread that serves them, and
// the queue of what has arrived.
#pragma once

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>

#include "host/net/owners_first_lock.h"
#include "host/net/session.h"

namespace host {

// What travels on a connection: a kind, a player id, then any payload.
struct Frame {
    enum class Kind : std::uint8_t {
        kPacket,   // the player is the target on the way to the host, and the sender on the way from it
        kWelcome,  // the player is the newcomer; the payload lists those who were there before
        kPlayerCreated,
        kPlayerDestroyed,
        kLatestPacket,  // as a packet, but on a channel of its own; on the wire a sequence number comes first
        kAnswer,        // a newcomer's answer to its welcome, which proves more than the library's acknowledgement
    };

    Kind kind;
    PlayerId player;
    std::span<const std::uint8_t> payload = {};
};

// What a client quotes when it connects.
std::uint32_t ConnectionTag(const ApplicationId& application);

// Connects as enet_host_connect does, with a number for the connection that nobody can guess. The library would count
// on from a seed made of the second and of where its host object lies in memory, which leaves a stranger only a few
// million numbers to try, and every defence against datagrams forged in either end's name rests on that number.
ENetPeer* Connect(ENetHost& network, const ENetAddress& address, std::size_t channels, std::uint32_t data);

// Every datagram of a connection carries a checksum into which the library mixes the number that the two ends drew on
// connecting, and which nobody else has seen, so that each end drops what a stranger sends in the other's name. Every
// socket that speaks to a session must do the same.
void SignDatagrams(ENetHost& network);

bool SameSocket(const ENetAddress& a, const ENetAddress& b);
// A socket's address and port as one number, to look it up by.
inline std::uint64_t SocketKey(const ENetAddress& socket) { return std::uint64_t{socket.host} << 16 | socket.port; }

// The On... functions run on the thread, and Route on the owner's; all of them with the lock held.
//
// Either end takes a connection for dead once nothing at all has come from it for kSilenceMicroseconds, so both ends
// give up on each other at about the same time; an end that cuts a connection for any other reason tells the peer so.
class Endpoint : public Session {
public:
    static constexpr std::uint64_t kSilenceMicroseconds = 5'000'000;
    // How long a client waits to be welcomed, and so how long the host gives a connection that is being made.
    static constexpr std::uint64_t kJoinMicroseconds = 5'000'000;
    static constexpr std::uint32_t kLongestRoundTripMilliseconds = 1000;
    static constexpr std::uint32_t kShortestExcuseMilliseconds = 500;

    PlayerId LocalId() const final;
    std::vector<PlayerId> Players() const final;
    bool Send(PlayerId target, std::span<const std::uint8_t> packet) final;
    bool SendLatest(PlayerId target, std::span<const std::uint8_t> packet) final;
    bool HasEvent() const final;
    std::optional<SessionEvent> Receive() final;
    void Drop(PlayerId player) final;
    void HoldPlace(PlayerId player) final;

    bool IsLost() const;

protected:
    // False when the address is taken.
    bool Bind(const Address& address, int connections);
    ENetHost& Network() { return *network_; }
    const ENetHost& Network() const { return *network_; }
    std::span<ENetPeer> Slots() { return {network_->peers, network_->peerCount}; }
    std::span<const ENetPeer> Slots() const { return {network_->peers, network_->peerCount}; }
    std::size_t SlotOf(const ENetPeer& peer) const { return static_cast<std::size_t>(&peer - network_->peers); }

    // The thread calls into the subclass, which therefore starts it last and stops it first.
    void Start();
    void Stop();

    virtual void OnConnected(ENetPeer& peer, std::uint32_t tag) = 0;
    virtual void OnDisconnected(ENetPeer& peer) = 0;
    virtual void OnFrame(ENetPeer& peer, const Frame& frame) = 0;
    // Sees every datagram first. True keeps it from the connections.
    virtual bool OnDatagram(const ENetAddress&, std::span<const std::uint8_t>) { return false; }
    // Every few milliseconds, for what takes its time.
    virtual void OnTend(std::uint64_t /*now*/) {}
    // A datagram of the peer's connection has come, before the library reads it.
    virtual void OnHeard(ENetPeer&) {}
    // The connection of another player, if this end has it.
    virtual ENetPeer* PeerOf(PlayerId) { return nullptr; }
    virtual bool IsHost() const { return false; }
    // On the host: the player has entered and keeps its place.
    virtual void OnPlaceHeld(PlayerId) {}
    // `kind` is kPacket or kLatestPacket.
    virtual void Route(PlayerId target, std::span<const std::uint8_t> packet, Frame::Kind kind) = 0;

    void Enter(PlayerId local, std::vector<PlayerId> others);
    bool HasEntered() const { return localId_ != 0; }
    void Post(SessionEvent::Type type, PlayerId player = 0, std::span<const std::uint8_t> packet = {});
    // A latest frame is sent again a few times, unless a newer one of its stream goes first, and its copies are
    // dropped where they arrive: on a bad line a lost one would leave its stream waiting for the peer's next word.
    void SendFrame(ENetPeer& peer, const Frame& frame);
    // Ends a connection as if the peer had gone, and tells the peer so.
    void Cut(ENetPeer& peer);
    // Only tells the peer, or the socket whose connection has that number.
    void SendFarewell(const ENetPeer& peer);
    void SendFarewell(const ENetAddress& socket, std::uint32_t connection);
    // True once a peer has said that it ends the connection, rather than falling silent or refusing it, until
    // forgotten.
    bool WasSentAway() const { return sentAway_; }
    void ForgetSentAway() { sentAway_ = false; }
    // How long, in milliseconds, the peer's round trip may take: as long as the library waits before it sends something
    // again, but never longer than any line that a game can be played over needs. The figure is the peer's to make: one
    // that held back its acknowledgement of the connect would otherwise be excused for many seconds.
    static std::uint32_t LongestRoundTrip(const ENetPeer& peer) {
        return std::min(peer.roundTripTime + 4 * peer.roundTripTimeVariance, kLongestRoundTripMilliseconds);
    }
    // How much longer, in milliseconds, the oldest of what this end sent reliably has waited for its acknowledgement
    // than the peer's round trip may take: 0 while it keeps up, and always for the first kShortestExcuseMilliseconds.
    // On loopback a round trip takes a fraction of a millisecond, and a peer that a busy machine holds back for a few
    // must not count as behind. `now` is the library's time, read once for all the peers of a ranking.
    static std::uint32_t Behind(const ENetPeer& peer, enet_uint32 now);
    // When a datagram of the peer's connection last came.
    std::uint64_t HeardAt(const ENetPeer& peer) const { return heardAt_[SlotOf(peer)]; }
    // Gives the peer something to acknowledge, unless it has something already.
    static void Probe(ENetPeer& peer);

private:
    // The latest frames of one connection that name one player, in both directions.
    struct Stream {
        ENetPeer* peer;
        PlayerId player;
        std::uint32_t sent = 0;
        std::uint32_t received = 0;
        std::vector<std::uint8_t> last;  // the newest frame sent, as it went
        int repeatsLeft = 0;
        std::uint64_t repeatAt = 0;
    };

    // The owner takes the lock through this, so that the thread lets it go first.
    std::unique_lock<std::mutex> OwnerLock() const;
    bool SendAs(Frame::Kind kind, PlayerId target, std::span<const std::uint8_t> packet);
    static int ENET_CALLBACK Intercept(ENetHost* network, ENetEvent*);
    void Serve();
    void Tend();
    void Handle(const ENetEvent& event);
    void HandlePacket(ENetPeer& peer, std::span<const std::uint8_t> bytes);
    bool MakeRoom(ENetPeer& peer);
    PlayerId MostQueued() const;  // the player of the most events in the queue
    bool IsNewest(ENetPeer& peer, PlayerId player, std::uint32_t sequence);
    Stream* StreamOf(ENetPeer& peer, PlayerId player);
    bool Hear(const ENetAddress& sender, std::span<const std::uint8_t> datagram);
    ENetPeer* Signer(const ENetAddress& sender, std::span<const std::uint8_t> datagram);
    // The signer of the datagram, as when it was last heard from.
    ENetPeer* NoteHeard(const ENetAddress& sender, std::span<const std::uint8_t> datagram);
    void Lose(ENetPeer& peer);
    void Forget(ENetPeer& peer);
    void Disconnect();

    std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> network_{nullptr, enet_host_destroy};
    std::thread thread_;
    std::atomic<bool> stopping_ = false;

    mutable OwnersFirstLock lock_;
    std::deque<SessionEvent> events_;
    PlayerId localId_ = 0;
    std::vector<PlayerId> players_;
    bool lost_ = false;
    bool sentAway_ = false;
    std::vector<Stream> streams_;
    std::vector<PlayerId> gone_;          // the players who went last, the oldest first
    std::vector<std::uint64_t> heardAt_;  // for each peer, when a datagram of its connection last came
    std::uint64_t tendAt_ = 0;
};

}  // namespace host
