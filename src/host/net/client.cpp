// A client's end of a session: one connection, to the host.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "host/clock/real_clock.h"
#include "host/display/window.h"
#include "host/net/endpoint.h"
#include "host/net/peers.h"
#include "host/net/ticket.h"

namespace host {
namespace {

constexpr std::uint64_t kJoinPollMicroseconds = 2000;
// Between two questions for a ticket, whether the answer was lost or the host gave the connect up: a host that is
// flooded in this address's name may give up every try, and is not to be flooded by them in turn. A connect that the
// host has not answered within this, and the time that its ticket took to come, is given up too: it may have quoted a
// ticket that the host does not honour, which it drops without a word, such as one that a stranger sent in the host's
// name and whose question's word he guessed.
constexpr std::uint64_t kTryMicroseconds = 250'000;
// A host that a crowd keeps busy may read a connect far later than it read the question before it, so each connect that
// it left unanswered doubles the time that the next one gets, up to this many times. Three lets the tries double for as
// long as a join lasts on a direct line, where they take 0.25, 0.5, 1 and 2 s and end 3.75 s into its 5 s, and keeps
// any one of them from taking longer than 2 s there.
constexpr int kMostDoublings = 3;

class Client final : public Endpoint {
public:
    ~Client() override { Stop(); }

    // Asks the host for a ticket and connects with it, on the thread, from one socket, until the host welcomes it or
    // the connection is lost. It waits until the deadline, or for as long as a client waits to be welcomed from when
    // its first ticket came, which on a slow line takes long to come; each of its connects gets kTryMicroseconds beyond
    // the time that its ticket took, doubled for each connect before it that the host left unanswered.
    bool Join(const ApplicationId& application, const Address& address, std::uint64_t deadline) {
        if (!Bind({LocalAddress(Peers()).ip, ENET_PORT_ANY}, 1)) return false;
        remote_ = {address.ip, address.port};
        tag_ = ConnectionTag(application);
        Start();

        const auto waited = [&] {
            const std::uint64_t ticketAt = firstTicketAt_;
            return real_clock::Microseconds() >= std::max(deadline, ticketAt + kJoinMicroseconds);
        };
        while (LocalId() == 0 && !IsLost() && !waited()) {
            real_clock::SleepMicroseconds(kJoinPollMicroseconds);
            MainWindow().Pump();
        }
        return LocalId() != 0;
    }

private:
    void OnTend(std::uint64_t now) override {
        const std::uint64_t allowance = (connectAt_ - askedAt_ + kTryMicroseconds)
                                        << std::min(unanswered_, kMostDoublings);
        if (server_ && server_->state == ENET_PEER_STATE_CONNECTING && now >= connectAt_ + allowance) {
            ++unanswered_;
            enet_peer_reset(std::exchange(server_, nullptr));
        }
        if (server_ || gone_ || now < nextTry_) return;
        // A question is asked again, word for word, until it is answered: on a slow line the answer to the first may
        // come after the second has gone.
        if (!std::exchange(awaitingTicket_, true)) {
            question_ = TicketQuestion(tag_, givenUp_);
            askedAt_ = now;
        }
        AskForTicket(Network().socket, remote_, question_);
        nextTry_ = now + kTryMicroseconds;
    }

    bool OnDatagram(const ENetAddress& sender, std::span<const std::uint8_t> datagram) override {
        const auto ticket = Ticket::Parse(datagram, tag_);
        if (!ticket) return false;
        if (SameSocket(sender, remote_) && ticket->word == question_.word && std::exchange(awaitingTicket_, false)) {
            ForgetSentAway();
            connectAt_ = real_clock::Microseconds();
            if (firstTicketAt_ == 0) firstTicketAt_ = connectAt_;
            server_ = Connect(Network(), remote_, Network().channelLimit, ticket->number);
        }
        return true;
    }

    void OnConnected(ENetPeer& peer, std::uint32_t) override {
        if (&peer != server_ || gone_) enet_peer_disconnect_now(&peer, 0);
    }

    // A connect that the host gave up before it let this one in is tried again, and the host is told which.
    void OnDisconnected(ENetPeer& peer) override {
        if (!HasEntered() && WasSentAway()) {
            givenUp_ = peer.connectID;
            server_ = nullptr;
        } else if (!std::exchange(gone_, true)) {
            Post(SessionEvent::Type::kSessionLost);
        }
    }
    // The host is believed about who sent what, but not when it contradicts itself.
    void OnFrame(ENetPeer& peer, const Frame& frame) override {
        if (!HasEntered()) {
            if (frame.kind == Frame::Kind::kWelcome && Welcome(frame)) SendFrame(peer, {Frame::Kind::kAnswer, ownId_});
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

    bool Welcome(const Frame& frame) {
        if (frame.player <= 0) return false;
        ownId_ = frame.player;
        for (std::size_t at = 0; at + sizeof(PlayerId) <= frame.payload.size(); at += sizeof(PlayerId)) {
            PlayerId id;
            std::memcpy(&id, &frame.payload[at], sizeof id);
            Admit(id);
        }
        Enter(ownId_, others_);
        return true;
    }

    bool Admit(PlayerId id) {
        const bool isNew = id > 0 && id != ownId_ && std::ranges::count(others_, id) == 0;
        if (!isNew || std::ssize(others_) + 1 >= kMostPlayers) return false;
        others_.push_back(id);
        return true;
    }

    void Route(PlayerId target, std::span<const std::uint8_t> packet, Frame::Kind kind) override {
        if (server_) SendFrame(*server_, {kind, target, packet});
    }

    ENetAddress remote_{};
    std::uint32_t tag_ = 0;
    std::uint64_t nextTry_ = 0;
    bool awaitingTicket_ = false;
    Ticket question_;                               // the one awaiting its answer, or the last answered
    std::uint64_t askedAt_ = 0;                     // when the first question for the ticket awaited went
    std::uint64_t connectAt_ = 0;                   // when the last connect went, with that ticket
    int unanswered_ = 0;                            // connects that the host left unanswered
    std::uint32_t givenUp_ = 0;                     // the number of the last connect that the host gave up
    std::atomic<std::uint64_t> firstTicketAt_ = 0;  // read by the owner without the lock
    ENetPeer* server_ = nullptr;
    bool gone_ = false;
    PlayerId ownId_ = 0;
    std::vector<PlayerId> others_;  // as of the newest frame, which the owner may not have received yet
};

}  // namespace

std::unique_ptr<Session> JoinSession(const ApplicationId& application, const Address& address) {
    auto client = std::make_unique<Client>();
    return client->Join(application, address, real_clock::Microseconds() + Endpoint::kJoinMicroseconds)
               ? std::move(client)
               : nullptr;
}

}  // namespace host
