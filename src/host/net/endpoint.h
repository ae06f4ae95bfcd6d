// What the host's and a client's end of a session have in common: the connections, the thread that serves them, and
// the queue of what has arrived.
#pragma once

#include <enet/enet.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "host/net/session.h"

namespace host {

// What travels on a connection: a kind, a player id, then any payload.
struct Frame {
    enum class Kind : std::uint8_t {
        kPacket,   // the player is the target on the way to the host, and the sender on the way from it
        kWelcome,  // the player is the newcomer; the payload lists those who were there before
        kPlayerCreated,
        kPlayerDestroyed,
    };

    Kind kind;
    PlayerId player;
    std::span<const std::uint8_t> payload = {};
};

// What a client quotes when it connects.
std::uint32_t ConnectionTag(const ApplicationId& application);

// The On... functions run on the thread, and Route on the owner's; all of them with the lock held.
class Endpoint : public Session {
public:
    PlayerId LocalId() const final;
    std::vector<PlayerId> Players() const final;
    bool Send(PlayerId target, std::span<const std::uint8_t> packet) final;
    bool HasEvent() const final;
    std::optional<SessionEvent> Receive() final;

    bool IsLost() const;

protected:
    // False when the address is taken.
    bool Bind(const Address& address, int connections);
    ENetHost& Network() { return *network_; }

    // The thread calls into the subclass, which therefore starts it last and stops it first.
    void Start();
    void Stop();

    virtual void OnConnected(ENetPeer& peer, std::uint32_t tag) = 0;
    virtual void OnDisconnected(ENetPeer& peer) = 0;
    virtual void OnFrame(ENetPeer& peer, const Frame& frame) = 0;
    // Sees every datagram first. True keeps it from the connections.
    virtual bool OnDatagram(const ENetAddress&, std::span<const std::uint8_t>) { return false; }
    virtual void Route(PlayerId target, std::span<const std::uint8_t> packet) = 0;

    void Enter(PlayerId local, std::vector<PlayerId> others);
    bool HasEntered() const { return localId_ != 0; }
    void Post(SessionEvent::Type type, PlayerId player = 0, std::span<const std::uint8_t> packet = {});
    static void SendFrame(ENetPeer& peer, const Frame& frame);

private:
    static int ENET_CALLBACK Intercept(ENetHost* network, ENetEvent*);
    void Serve();
    void Handle(const ENetEvent& event);
    void HandlePacket(ENetPeer& peer, std::span<const std::uint8_t> bytes);
    void Disconnect();

    std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> network_{nullptr, enet_host_destroy};
    std::thread thread_;
    std::atomic<bool> stopping_ = false;

    mutable std::mutex mutex_;
    std::deque<SessionEvent> events_;
    PlayerId localId_ = 0;
    std::vector<PlayerId> players_;
    bool lost_ = false;
};

}  // namespace host
