// The host's end of a session: it admits players, passes their packets on and answers searches.
#include <algorithm>
#include <limits>
#include <random>

#include "host/net/discovery.h"
#include "host/net/endpoint.h"
#include "host/net/peers.h"

namespace host {
namespace {

class Server final : public Endpoint {
public:
    Server(const ApplicationId& application, std::string_view name)
        : answer_{Beacon::Kind::kAnswer, application, std::random_device{}()} {
        name.copy(answer_.name.data(), answer_.name.size());
        Enter(kHostId, {});
    }
    ~Server() override { Stop(); }

    bool Listen() {
        Address address = LocalAddress(Peers());
        for (int i = 0; i < kSessionPorts; ++i, ++address.port) {
            if (!Bind(address, kMostPlayers - 1)) continue;
            Start();
            return true;
        }
        return false;
    }

private:
    struct Client {
        PlayerId id;
        ENetPeer* peer;
    };

    void OnConnected(ENetPeer& peer, std::uint32_t tag) override {
        if (tag != ConnectionTag(answer_.application) || lastId_ == std::numeric_limits<PlayerId>::max()) {
            return enet_peer_disconnect_now(&peer, 0);
        }
        std::vector<PlayerId> present{kHostId};
        for (const Client& client : clients_) present.push_back(client.id);
        const std::span bytes{reinterpret_cast<const std::uint8_t*>(present.data()), present.size() * sizeof(PlayerId)};

        const PlayerId id = ++lastId_;
        SendFrame(peer, {Frame::Kind::kWelcome, id, bytes});
        TellClients({Frame::Kind::kPlayerCreated, id});
        clients_.push_back({id, &peer});
        Post(SessionEvent::Type::kPlayerCreated, id);
    }

    void OnDisconnected(ENetPeer& peer) override {
        const auto client = std::ranges::find(clients_, &peer, &Client::peer);
        if (client == clients_.end()) return;
        const PlayerId id = client->id;
        clients_.erase(client);
        TellClients({Frame::Kind::kPlayerDestroyed, id});
        Post(SessionEvent::Type::kPlayerDestroyed, id);
    }

    // A client only ever names the target. Who sent a packet follows from the connection that it came on.
    void OnFrame(ENetPeer& peer, const Frame& frame) override {
        const auto sender = std::ranges::find(clients_, &peer, &Client::peer);
        if (sender != clients_.end() && frame.kind == Frame::Kind::kPacket) {
            Deliver(sender->id, frame.player, frame.payload);
        }
    }

    bool OnDatagram(const ENetAddress& sender, std::span<const std::uint8_t> datagram) override {
        if (!Beacon::Parse(datagram, Beacon::Kind::kQuestion, answer_.application)) return false;
        answer_.playerCount = static_cast<std::int32_t>(clients_.size()) + 1;
        const ENetBuffer buffer{&answer_, sizeof answer_};
        enet_socket_send(Network().socket, &sender, &buffer, 1);
        return true;
    }

    void Route(PlayerId target, std::span<const std::uint8_t> packet) override { Deliver(kHostId, target, packet); }

    void Deliver(PlayerId sender, PlayerId target, std::span<const std::uint8_t> packet) {
        const auto meantFor = [&](PlayerId id) { return id != sender && (target == id || target == kEveryoneElse); };
        if (meantFor(kHostId)) Post(SessionEvent::Type::kPacket, sender, packet);
        for (const Client& client : clients_) {
            if (meantFor(client.id)) SendFrame(*client.peer, {Frame::Kind::kPacket, sender, packet});
        }
    }

    void TellClients(const Frame& notice) {
        for (const Client& client : clients_) SendFrame(*client.peer, notice);
    }

    Beacon answer_;
    std::vector<Client> clients_;
    PlayerId lastId_ = kHostId;
};

}  // namespace

std::unique_ptr<Session> HostSession(const ApplicationId& application, std::string_view name) {
    auto server = std::make_unique<Server>(application, name);
    return server->Listen() ? std::move(server) : nullptr;
}

}  // namespace host
