// The host's end of a session: it admits players, passes their packets on and answers searches.
#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <unordered_map>
#include <utility>

#include "host/clock/real_clock.h"
#include "host/net/discovery.h"
#include "host/net/endpoint.h"
#include "host/net/peers.h"
#include "host/net/ticket.h"

namespace host {
namespace {

// Room for connections that are still being made. A connect is taken only with a ticket that the host handed out to
// its address and port, so that a forged one is dropped before anything is kept for it. Each gets as long as a client
// waits to be welcomed, which a lossy line can need, and no address gets more than a few of them at a time: a new one
// from an address that has its few gives one of them up, or is given up itself, by HandshakeRank, and is told so. A
// client whose connect was given up asks for its next ticket from the same socket and quotes the number of that
// connect, which only it heard, so that callers from ever new ports on a player's address keep its connection out no
// longer than they give up their own. Sockets there that try again just as the client does cannot be told from it.
constexpr int kHandshakeSlots = 512;
constexpr int kMostHandshakesPerAddress = 4;
constexpr std::uint64_t kHandshakeMicroseconds = Endpoint::kJoinMicroseconds;

// Room for those who are welcomed but have not shown yet that they are there. A joiner answers its welcome at once,
// even while its world loads, and acknowledges what it is sent next; a caller that connects and vanishes never does
// both. Such callers from many addresses would turn the places below over faster than a joiner's answer arrives, so a
// newcomer is told of nobody and nobody of it, and hears nothing but its welcome, until something comes from it after
// the datagram that held its answer. What came with its answer waits until then. When these places are taken, the one
// of the largest Rank gives way. A joiner keeps its place while those who came after it have vanished long enough to be
// later for their own round trips than it is for its own, so there are enough places for the callers that a busy host
// welcomes during a few of their round trips: on loopback they take a few milliseconds, but a host that a crowd keeps
// busy reads their acknowledgements a tenth of a second late, and welcomes some thousand a second.
constexpr int kProbationSlots = 512;

// Room in the socket's queue, in bytes, for what comes while the host is held back. A crowd that keeps a busy host
// behind overflows the library's quarter of a megabyte within a tenth of a second, and what overflows is lost, a
// joiner's acknowledgements among it: one whose acknowledgement is lost waits for the next as a caller that has
// vanished does. The system may grant less.
constexpr int kReceiveQueueBytes = 4 << 20;

// Room for those who have been let in but have not entered. A connection that has been made proves its address, so
// they too are held to a number from each address, as many as may come together from behind one, and they give their
// places up to newcomers: a caller that connects again and again and never enters keeps out nobody but those of its own
// address, and one that has gone quiet nobody at all. A socket connects again only once it has left its connection, so
// the one from that socket is cut off as soon as the new connection is made.
constexpr int kMostWaitingPerAddress = 8;

bool IsHandshaking(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_CONNECTING || peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
           peer.state == ENET_PEER_STATE_CONNECTION_PENDING;
}

// The library's own words for "let me in": a header without a peer, its checksum, then the command. Nothing for any
// other datagram.
std::optional<ENetProtocolConnect> ConnectRequest(std::span<const std::uint8_t> datagram) {
    ENetProtocolHeader header;
    if (datagram.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, datagram.data(), sizeof header);
    const enet_uint16 peerId = ENET_NET_TO_HOST_16(header.peerID);
    const std::size_t headerSize = peerId & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? sizeof header : sizeof header.peerID;
    const std::size_t commandAt = headerSize + sizeof(enet_uint32);
    ENetProtocolConnect connect;
    if ((peerId & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID ||
        datagram.size() < commandAt + sizeof connect) {
        return std::nullopt;
    }
    std::memcpy(&connect, &datagram[commandAt], sizeof connect);
    if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return std::nullopt;
    return connect;
}

// Connects, each by its socket and its number, that the host saw lately: for as long as a client keeps trying, and
// as many as a host takes in that time, which is some 5,000 connects a second at the most from crowds on loopback.
class RecentConnects {
public:
    void Add(const ENetAddress& socket, enet_uint32 connection, std::uint64_t now) {
        const Key key{SocketKey(socket), connection};
        latest_[key] = now;
        order_.emplace_back(now, key);
        while (order_.size() > kMostRemembered || now - order_.front().first > kHandshakeMicroseconds) {
            const auto& [when, oldest] = order_.front();
            if (const auto entry = latest_.find(oldest); entry != latest_.end() && entry->second == when) {
                latest_.erase(entry);
            }
            order_.pop_front();
        }
    }

    bool Has(const ENetAddress& socket, enet_uint32 connection, std::uint64_t now) const {
        const auto entry = latest_.find({SocketKey(socket), connection});
        return entry != latest_.end() && now - entry->second <= kHandshakeMicroseconds;
    }

private:
    static constexpr std::size_t kMostRemembered = 1 << 15;

    using Key = std::pair<std::uint64_t, enet_uint32>;

    std::deque<std::pair<std::uint64_t, Key>> order_;  // when, and which, the oldest first
    std::map<Key, std::uint64_t> latest_;              // for each, when it was seen last
};

class Server final : public Endpoint {
public:
    Server(const ApplicationId& application, std::string_view name, PacketCheck& check)
        : answer_{Beacon::Kind::kAnswer, application, std::random_device{}()}, check_{check} {
        name.copy(answer_.name.data(), answer_.name.size());
        Enter(kHostId, {});
    }
    ~Server() override { Stop(); }

    bool Listen() {
        Address address = LocalAddress(Peers());
        for (int i = 0; i < kSessionPorts; ++i, ++address.port) {
            if (!Bind(address, kMostPlayers - 1 + kProbationSlots + kHandshakeSlots)) continue;
            handshakeSince_.assign(Slots().size(), 0);
            enet_socket_set_option(Network().socket, ENET_SOCKOPT_RCVBUF, kReceiveQueueBytes);
            Start();
            return true;
        }
        return false;
    }

private:
    // What a client has shown of itself. When the places of a stage are taken, the one of that stage with the largest
    // Rank gives way to a newcomer.
    enum class Stage {
        kOnProbation,  // welcomed, perhaps answered; nobody knows of it, and it counts against kProbationSlots alone
        kLetIn,        // the others know of it; it waits to enter, and may give its place up
        kEntered,      // it keeps its place
    };

    // Its keys count in this order. Only how far behind a client is with its acknowledgements and how long it has said
    // nothing tell a caller that has vanished from one that keeps up, and a caller that has vanished falls further
    // behind all the time. The rest tell apart those that keep up.
    struct Rank {
        std::uint32_t behind;  // milliseconds; see Behind
        // Let in, it has said nothing since, which a caller that acknowledged one word more and vanished never does. A
        // joiner acknowledges what it is sent next.
        bool silent;
        std::int64_t silentLateness;  // for the silent, its lateness: the latest of them goes first
        bool connectsAgain;  // its socket makes a connection after this one, which it does only once it has left this
        std::int64_t crowding;  // those of its stage from its address, the newcomer counted among its own
        bool newcomersOwn;      // it comes from the newcomer's address
        // On probation its lateness, for its answer and then for its next word, so that a joiner stays while its words
        // are on their way, and callers that have vanished soon grow later than it; else 0, and of equals the oldest
        // goes first.
        std::int64_t lateness;

        auto operator<=>(const Rank&) const = default;
    };

    // A connect under way from an address that has its few. The one with the largest gives way to a new one, unless
    // that one tries again and the new one does not: then the new one is given up.
    struct HandshakeRank {
        // Its ticket does not say that it tries again after the host gave one of its connects up, which is also so for
        // a client that tries again after giving its own up.
        bool firstTry;
        std::uint64_t microseconds;  // since it was first tended; 0 for one not tended yet

        auto operator<=>(const HandshakeRank&) const = default;
    };

    // Of those offered, the first of the largest rank, and how many were offered.
    template <class Candidate, class RankOf>
    struct Choice {
        void Offer(Candidate& candidate) {
            ++count;
            if (const auto rank = rankOf(candidate); !chosen || rank > chosenRank) {
                chosen = &candidate;
                chosenRank = rank;
            }
        }

        RankOf rankOf;
        Candidate* chosen = nullptr;
        decltype(rankOf(std::declval<Candidate&>())) chosenRank{};
        int count = 0;
    };

    struct HeldFrame {
        Frame::Kind kind;
        PlayerId player;
        std::vector<std::uint8_t> payload;
    };

    struct Client {
        PlayerId id;
        ENetPeer* peer;
        std::uint64_t welcomedAt;
        std::vector<PlayerId> welcomedWith;  // those whom its welcome named
        // When the newest of its datagrams that the host had read came, as its answer was read: what comes after it
        // follows the answer.
        std::uint64_t answerHeardAt = 0;
        std::vector<HeldFrame> held;  // what came with its answer
        std::uint64_t letInAt = 0;
        Stage stage = Stage::kOnProbation;
        bool sentUnfit = false;  // a packet that failed the check
    };

    bool IsHost() const override { return true; }

    void OnPlaceHeld(PlayerId player) override {
        if (player == kHostId) hostHoldsPlace_ = true;
        if (const auto client = std::ranges::find(clients_, player, &Client::id); client != clients_.end()) {
            client->stage = Stage::kEntered;
        }
    }

    void OnConnected(ENetPeer& peer, std::uint32_t) override {
        // The connect quoted a ticket for this application, or it would not have reached the library.
        if (lastId_ == std::numeric_limits<PlayerId>::max()) return enet_peer_disconnect_now(&peer, 0);
        // A socket connects again only once it has left its connection.
        if (const Client* left = WaitingFrom(peer.address)) Cut(*left->peer);
        if (std::ranges::count(clients_, Stage::kOnProbation, &Client::stage) >= kProbationSlots) {
            Cut(*GivingWay(Stage::kOnProbation, peer.address, kFromAnywhere)->peer);
        }

        std::vector<PlayerId> present{kHostId};
        for (const Client& client : clients_) {
            if (client.stage != Stage::kOnProbation) present.push_back(client.id);
        }
        const std::span bytes{reinterpret_cast<const std::uint8_t*>(present.data()), present.size() * sizeof(PlayerId)};
        const PlayerId id = ++lastId_;
        SendFrame(peer, {Frame::Kind::kWelcome, id, bytes});
        clients_.push_back({id, &peer, real_clock::Microseconds(), std::move(present)});
    }

    // A newcomer that has said a word after its answer takes a place, or is sent away when none is left. False when it
    // is.
    // Nobody waits from the newcomer's socket: its connect cut them off. While there is room, one gives way only when
    // the newcomer's address has more than its number waiting, the newcomer counted among its own, and then one of its
    // own.
    bool Admit(PlayerId id) {
        const auto newcomer = [&] { return std::ranges::find(clients_, id, &Client::id); };
        const ENetAddress socket = newcomer()->peer->address;
        const auto fromThere = [&](const Client& client) {
            return client.stage == Stage::kLetIn && client.peer->address.host == socket.host;
        };
        const bool crowded = std::ranges::count_if(clients_, fromThere) >= kMostWaitingPerAddress;
        const Client* waiting = nullptr;
        if (crowded || !HasRoom()) waiting = GivingWay(Stage::kLetIn, socket, crowded ? socket.host : kFromAnywhere);
        if (waiting) {
            Cut(*waiting->peer);
        } else if (!HasRoom()) {
            Cut(*newcomer()->peer);
            return false;
        }
        newcomer()->stage = Stage::kLetIn;
        newcomer()->letInAt = real_clock::Microseconds();
        // It heard of nobody who came or went since its welcome.
        const std::vector<PlayerId>& named = newcomer()->welcomedWith;
        for (const PlayerId gone : named) {
            if (gone != kHostId && !PeerOf(gone)) SendFrame(*newcomer()->peer, {Frame::Kind::kPlayerDestroyed, gone});
        }
        for (const Client& client : clients_) {
            if (client.stage != Stage::kOnProbation && client.id != id && std::ranges::count(named, client.id) == 0) {
                SendFrame(*newcomer()->peer, {Frame::Kind::kPlayerCreated, client.id});
            }
        }
        Probe(*newcomer()->peer);
        for (const Client& client : clients_) {
            if (client.id != id && client.stage != Stage::kOnProbation) {
                SendFrame(*client.peer, {Frame::Kind::kPlayerCreated, id});
            }
        }
        Post(SessionEvent::Type::kPlayerCreated, id);
        return true;
    }

    // How much longer, in milliseconds, the client has been waited for than its round trip may take: negative while
    // what it was last sent may still be on its way there and back. On probation it is waited for to answer its
    // welcome, and then to say its next word, each within a round trip.
    static std::int64_t Lateness(const Client& client, std::uint64_t now) {
        const std::uint64_t since = client.stage != Stage::kOnProbation ? client.letInAt
                                    : client.answerHeardAt != 0         ? client.answerHeardAt
                                                                        : client.welcomedAt;
        return static_cast<std::int64_t>((now - since) / 1000) - std::int64_t{LongestRoundTrip(*client.peer)};
    }

    static constexpr enet_uint32 kFromAnywhere = ENET_HOST_ANY;

    // Of those on `stage`, from the address `from` unless it is kFromAnywhere, the one that gives way to a newcomer
    // from `socket`: the one of the largest rank, and of equals the oldest. Null when there is none.
    const Client* GivingWay(Stage stage, const ENetAddress& socket, enet_uint32 from) const {
        std::unordered_map<enet_uint32, std::int64_t> crowding{{socket.host, 1}};
        for (const Client& client : clients_) {
            if (client.stage == stage) ++crowding[client.peer->address.host];
        }
        const std::uint64_t now = real_clock::Microseconds();
        const enet_uint32 libraryNow = enet_time_get();
        // For each socket that makes a connection, when the newest of them began, as near as it was tended. A connect
        // that a busy host answered too late for the client may still be under way when the one after it has been made.
        std::unordered_map<std::uint64_t, std::uint64_t> connecting;
        for (const ENetPeer& peer : Slots()) {
            if (!IsHandshaking(peer)) continue;
            const std::uint64_t since = handshakeSince_[SlotOf(peer)];
            std::uint64_t& newest = connecting[SocketKey(peer.address)];
            newest = std::max(newest, since == 0 ? now : since);
        }
        const auto rank = [&](const Client& client) {
            const ENetAddress& address = client.peer->address;
            const bool silent = client.stage == Stage::kLetIn && HeardAt(*client.peer) <= client.letInAt;
            const std::int64_t lateness = Lateness(client, now);
            const auto newest = connecting.find(SocketKey(address));
            return Rank{.behind = Behind(*client.peer, libraryNow),
                        .silent = silent,
                        .silentLateness = silent ? lateness : 0,
                        .connectsAgain = newest != connecting.end() && newest->second > client.welcomedAt,
                        .crowding = crowding[address.host],
                        .newcomersOwn = address.host == socket.host,
                        .lateness = client.stage == Stage::kOnProbation ? lateness : 0};
        };
        Choice<const Client, decltype(rank)> choice{rank};
        for (const Client& client : clients_) {
            if (client.stage == stage && (from == kFromAnywhere || client.peer->address.host == from)) {
                choice.Offer(client);
            }
        }
        return choice.chosen;
    }

    bool HasRoom() const {
        return std::ssize(clients_) - std::ranges::count(clients_, Stage::kOnProbation, &Client::stage) <
               kMostPlayers - 1;
    }

    // The one who has not entered from that socket, if any.
    const Client* WaitingFrom(const ENetAddress& socket) const {
        const auto left = std::ranges::find_if(clients_, [&](const Client& client) {
            return client.stage != Stage::kEntered && SameSocket(client.peer->address, socket);
        });
        return left == clients_.end() ? nullptr : &*left;
    }

    void OnDisconnected(ENetPeer& peer) override {
        const auto client = std::ranges::find(clients_, &peer, &Client::peer);
        if (client == clients_.end()) return;
        const PlayerId id = client->id;
        const bool known = client->stage != Stage::kOnProbation;
        clients_.erase(client);
        check_.Forget(id);
        if (!known) return;
        TellClients({Frame::Kind::kPlayerDestroyed, id});
        Post(SessionEvent::Type::kPlayerDestroyed, id);
    }

    // A client only ever names the target. Who sent a packet follows from the connection that it came on. Whatever a
    // newcomer sends first answers its welcome.
    void OnFrame(ENetPeer& peer, const Frame& frame) override {
        const auto sender = [&] { return std::ranges::find(clients_, &peer, &Client::peer); };
        if (sender() == clients_.end()) return;
        Client& client = *sender();
        if (client.stage != Stage::kOnProbation) return Pass(client, frame);
        // What comes after the datagram of its answer lets it in before the library reads it.
        if (client.answerHeardAt == 0) {
            client.answerHeardAt = HeardAt(peer);
            Probe(peer);
        }
        client.held.push_back({frame.kind, frame.player, {frame.payload.begin(), frame.payload.end()}});
    }

    void OnHeard(ENetPeer& peer) override {
        const auto client = std::ranges::find(clients_, &peer, &Client::peer);
        if (client != clients_.end() && client->stage == Stage::kOnProbation && client->answerHeardAt != 0 &&
            HeardAt(peer) > client->answerHeardAt) {
            LetIn(client->id);
        }
    }

    // Admits a newcomer and passes on what came with its answer. False when it is sent away.
    bool LetIn(PlayerId id) {
        if (!Admit(id)) return false;
        const auto newcomer = std::ranges::find(clients_, id, &Client::id);
        for (const HeldFrame& held : std::exchange(newcomer->held, {})) {
            Pass(*newcomer, {held.kind, held.player, held.payload});
        }
        return true;
    }

    void Pass(Client& client, const Frame& frame) {
        const bool isPacket = frame.kind == Frame::Kind::kPacket || frame.kind == Frame::Kind::kLatestPacket;
        if (!isPacket) return;
        const std::vector<PlayerId> receivers = Receivers(client.id, frame.player);
        const bool latest = frame.kind == Frame::Kind::kLatestPacket;
        const bool entered = client.stage == Stage::kEntered;
        const std::string_view fault = check_.Fault({client.id, receivers, latest, entered}, frame.payload);
        if (fault.empty()) {
            Deliver(client.id, receivers, frame.payload, frame.kind);
        } else if (!std::exchange(client.sentUnfit, true)) {
            Post(SessionEvent::Type::kRefused, client.id,
                 {reinterpret_cast<const std::uint8_t*>(fault.data()), fault.size()});
        }
    }

    ENetPeer* PeerOf(PlayerId player) override {
        const auto client = std::ranges::find(clients_, player, &Client::id);
        return client == clients_.end() ? nullptr : client->peer;
    }

    bool OnDatagram(const ENetAddress& sender, std::span<const std::uint8_t> datagram) override {
        const std::uint32_t tag = ConnectionTag(answer_.application);
        if (const auto question = Ticket::Parse(datagram, tag)) {
            const std::uint64_t now = real_clock::Microseconds();
            const bool triesAgain = question->number != 0 && givenUp_.Has(sender, question->number, now);
            Ticket answer{.tag = tag, .word = question->word, .number = tickets_.Issue(sender, now, triesAgain)};
            const ENetBuffer buffer{&answer, sizeof answer};
            enet_socket_send(Network().socket, &sender, &buffer, 1);
            return true;
        }
        if (const auto connect = ConnectRequest(datagram)) {
            const std::uint64_t now = real_clock::Microseconds();
            const enet_uint32 ticket = ENET_NET_TO_HOST_32(connect->data);
            const bool triesAgain = tickets_.Honours(sender, ticket, now, true);
            if (!triesAgain && !tickets_.Honours(sender, ticket, now)) return true;
            // The library sends a connect again while it has no answer, and takes a copy for nothing.
            const auto copy = [&](const ENetPeer& peer) {
                return peer.state != ENET_PEER_STATE_DISCONNECTED && SameSocket(peer.address, sender) &&
                       peer.connectID == connect->connectID;
            };
            if (std::ranges::any_of(Slots(), copy)) return false;
            if (triesAgain) triesAgain_.Add(sender, connect->connectID, now);
            return !MakeRoomForHandshake(sender, connect->connectID, now);
        }
        const auto question = Beacon::Parse(datagram, Beacon::Kind::kQuestion, answer_.application);
        if (!question) return false;
        const auto holding = std::ranges::count(clients_, Stage::kEntered, &Client::stage);
        // A newcomer could only be turned away.
        if (holding >= kMostPlayers - 1) return true;
        answer_.playerCount = static_cast<std::int32_t>(holding) + hostHoldsPlace_;
        answer_.word = question->word;
        const ENetBuffer buffer{&answer_, sizeof answer_};
        enet_socket_send(Network().socket, &sender, &buffer, 1);
        return true;
    }

    void OnTend(std::uint64_t now) override {
        // Whoever has not entered always has something to acknowledge, so that it shows whether it is still there.
        for (const Client& client : clients_) {
            if (client.stage != Stage::kEntered) Probe(*client.peer);
        }
        for (ENetPeer& peer : Slots()) {
            std::uint64_t& since = handshakeSince_[SlotOf(peer)];
            if (!IsHandshaking(peer)) {
                since = 0;
            } else if (since == 0) {
                since = now;
            } else if (now - since > kHandshakeMicroseconds) {
                enet_peer_reset(&peer);
                since = 0;
            }
        }
    }

    // Gives up one of the connections being made from the address of a new connect from `socket` when that has its
    // few, and tells it so: the one of the largest HandshakeRank, unless that tries again and the new connect does
    // not, which is then given up itself. False when it is the new connect.
    bool MakeRoomForHandshake(const ENetAddress& socket, enet_uint32 connection, std::uint64_t now) {
        const auto rank = [&](const ENetPeer& peer) {
            const std::uint64_t seen = handshakeSince_[SlotOf(peer)];
            return HandshakeRank{!triesAgain_.Has(peer.address, peer.connectID, now), seen == 0 ? 0 : now - seen};
        };
        Choice<ENetPeer, decltype(rank)> choice{rank};
        for (ENetPeer& peer : Slots()) {
            if (IsHandshaking(peer) && peer.address.host == socket.host) choice.Offer(peer);
        }
        if (choice.count < kMostHandshakesPerAddress) return true;
        ENetPeer& chosen = *choice.chosen;
        if (triesAgain_.Has(socket, connection, now) || choice.chosenRank.firstTry) {
            givenUp_.Add(chosen.address, chosen.connectID, now);
            SendFarewell(chosen);
            enet_peer_reset(&chosen);
            handshakeSince_[SlotOf(chosen)] = 0;  // the slot may serve this very connect
            return true;
        }
        givenUp_.Add(socket, connection, now);
        SendFarewell(socket, connection);
        return false;
    }

    void Route(PlayerId target, std::span<const std::uint8_t> packet, Frame::Kind kind) override {
        Deliver(kHostId, Receivers(kHostId, target), packet, kind);
    }

    // The players whom a packet from `sender` to `target` reaches.
    std::vector<PlayerId> Receivers(PlayerId sender, PlayerId target) const {
        const auto meantFor = [&](PlayerId id) { return id != sender && (target == id || target == kEveryoneElse); };
        std::vector<PlayerId> receivers;
        if (meantFor(kHostId)) receivers.push_back(kHostId);
        for (const Client& client : clients_) {
            if (client.stage != Stage::kOnProbation && meantFor(client.id)) receivers.push_back(client.id);
        }
        return receivers;
    }

    void Deliver(PlayerId sender, std::span<const PlayerId> receivers, std::span<const std::uint8_t> packet,
                 Frame::Kind kind) {
        for (const PlayerId receiver : receivers) {
            if (receiver == kHostId) {
                Post(SessionEvent::Type::kPacket, sender, packet);
            } else {
                SendFrame(*PeerOf(receiver), {kind, sender, packet});
            }
        }
    }

    void TellClients(const Frame& notice) {
        for (const Client& client : clients_) {
            if (client.stage != Stage::kOnProbation) SendFrame(*client.peer, notice);
        }
    }

    Beacon answer_;
    TicketOffice tickets_;
    PacketCheck& check_;
    std::vector<Client> clients_;  // in the order of their coming
    bool hostHoldsPlace_ = false;
    std::vector<std::uint64_t> handshakeSince_;  // for each peer
    RecentConnects givenUp_;                     // with a farewell
    RecentConnects triesAgain_;                  // those that quoted a ticket for a connect that tries again
    PlayerId lastId_ = kHostId;
};

}  // namespace

std::unique_ptr<Session> HostSession(const ApplicationId& application, std::string_view name, PacketCheck& check) {
    auto server = std::make_unique<Server>(application, name, check);
    return server->Listen() ? std::move(server) : nullptr;
}

}  // namespace host
