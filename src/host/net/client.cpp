// A client's end of a session: one connection, to the host.
#include <algorithm>
#include <cstring>
#include <utility>

#include "host/clock/real_clock.h"
#include "host/display/window.h"
#include "host/net/endpoint.h"
#include "host/net/peers.h"

namespace host {
namespace {

constexpr std::uint64_t kJoinPollMicroseconds = 2000;

class Client final : public Endpoint {
public:
    ~Client() override { Stop(); }

    bool Join(const ApplicationId& application, const Address& address, std::uint64_t deadline) {
        if (!Bind({LocalAddress(Peers()).ip, ENET_PORT_ANY}, 1)) return false;
        const ENetAddress remote{address.ip, address.port};
        server_ = enet_host_connect(&Network(), &remote, Network().channelLimit, ConnectionTag(application));
        if (!server_) return false;
        Start();

        while (LocalId() == 0 && !IsLost() && real_clock::Microseconds() < deadline) {
            real_clock::SleepMicroseconds(kJoinPollMicroseconds);
            MainWindow().Pump();
        }
        return LocalId() != 0;
    }

private:
    void OnConnected(ENetPeer& peer, std::uint32_t) override {
        if (&peer != server_ || gone_) enet_peer_disconnect_now(&peer, 0);
    }

    void OnDisconnected(ENetPeer&) override {
        if (!std::exchange(gone_, true)) Post(SessionEvent::Type::kSessionLost);
    }

    // The host is believed about who sent what, but not when it contradicts itself.
    void OnFrame(ENetPeer&, const Frame& frame) override {
        if (!HasEntered()) {
            if (frame.kind == Frame::Kind::kWelcome) Welcome(frame);
            return;
        }
        const bool known = std::ranges::count(others_, frame.player) > 0;
        const bool isPacket = frame.kind == Frame::Kind::kPacket || frame.kind == Frame::Kind::kLatestPacket;
        if (isPacket && known) {
            Post(SessionEvent::Type::kPacket, frame.player, frame.payload);
        } else if (frame.kind == Frame::Kind::kPlayerCreated && Admit(frame.player)) {
            Post(SessionEvent::Type::kPlayerCreated, frame.player);
        } else if (frame.kind == Frame::Kind::kPlayerDestroyed && known) {
            std::erase(others_, frame.player);
            Post(SessionEvent::Type::kPlayerDestroyed, frame.player);
        }
    }

    void Welcome(const Frame& frame) {
        if (frame.player <= 0) return;
        ownId_ = frame.player;
        for (std::size_t at = 0; at + sizeof(PlayerId) <= frame.payload.size(); at += sizeof(PlayerId)) {
            PlayerId id;
            std::memcpy(&id, &frame.payload[at], sizeof id);
            Admit(id);
        }
        Enter(ownId_, others_);
    }

    bool Admit(PlayerId id) {
        const bool isNew = id > 0 && id != ownId_ && std::ranges::count(others_, id) == 0;
        if (!isNew || std::ssize(others_) + 1 >= kMostPlayers) return false;
        others_.push_back(id);
        return true;
    }

    void Route(PlayerId target, std::span<const std::uint8_t> packet, Frame::Kind kind) override {
        SendFrame(*server_, {kind, target, packet});
    }

    ENetPeer* server_ = nullptr;
    bool gone_ = false;
    PlayerId ownId_ = 0;
    std::vector<PlayerId> others_;  // as of the newest frame, which the owner may not have received yet
};

}  // namespace

// A host that is flooded with connections in this address's name may give this one up before it is let in, and says
// so: the next try may get in.
std::unique_ptr<Session> JoinSession(const ApplicationId& application, const Address& address) {
    const std::uint64_t deadline = real_clock::Microseconds() + Endpoint::kJoinMicroseconds;
    while (true) {
        auto client = std::make_unique<Client>();
        if (client->Join(application, address, deadline)) return client;
        if (!client->WasSentAway() || real_clock::Microseconds() >= deadline) return nullptr;
    }
}

}  // namespace host
