#include "support/network_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "core/console/command.h"
#include "game/frontend/front_end.h"
#include "game/net/network_session.h"
#include "game/session/game_session.h"
#include "game/session/process_manager.h"
#include "platform/net/com_packet.h"
#include "support/fuzz_game.h"
#include "support/running_game.h"
#include "world/world.h"

namespace {

constexpr int kTurnsAfterInput = 3;
constexpr int kPatienceTurns = 60 * host::kTurnsPerSecond;
constexpr const char* kWorldName = "LEVEL1";
constexpr host::PlayerId kFirstClient = 2;  // on a client, this computer

class InputSession final : public host::Session {
public:
    InputSession(host::PlayerId local, std::vector<host::PlayerId> players)
        : local_{local}, players_{players}, announced_{std::move(players)} {}

    // Keeps the promise of a real session: a player's packets come between its creation and its destruction.
    void Add(host::SessionEvent event) {
        using enum host::SessionEvent::Type;
        const bool known = std::ranges::count(announced_, event.player) > 0;
        if (event.type == kPlayerCreated ? known : !known) return;
        if (event.type == kPlayerCreated) announced_.push_back(event.player);
        if (event.type == kPlayerDestroyed) std::erase(announced_, event.player);
        events_.push_back(std::move(event));
    }
    bool Has(host::PlayerId player) const { return std::ranges::count(players_, player) > 0; }

    host::PlayerId LocalId() const override { return local_; }
    std::vector<host::PlayerId> Players() const override { return players_; }
    bool Send(host::PlayerId target, std::span<const std::uint8_t> packet) override {
        return packet.size() <= host::kLargestPacket && target != local_ && (target == 0 || Has(target));
    }
    bool HasEvent() const override { return !events_.empty(); }
    std::optional<host::SessionEvent> Receive() override {
        if (events_.empty()) return std::nullopt;
        host::SessionEvent event = std::move(events_.front());
        events_.pop_front();
        using enum host::SessionEvent::Type;
        if (event.type == kPlayerCreated && !Has(event.player)) players_.push_back(event.player);
        if (event.type == kPlayerDestroyed) std::erase(players_, event.player);
        return event;
    }

private:
    host::PlayerId local_;
    std::vector<host::PlayerId> players_;    // as far as the events have been received
    std::vector<host::PlayerId> announced_;  // as far as they have been added
    std::deque<host::SessionEvent> events_;
};

InputSession* Input = nullptr;  // owned by the game's transport
NetRole InputRole = NetRole::kSingle;

bool PlayUntil(auto reached) {
    for (int turn = 0; turn < kPatienceTurns && !reached(); ++turn) PlayTurns(1);
    return reached();
}

bool IsInGame(NetRole role) {
    return NetState == role && CurrentSequence<GameSession>() && !GameManager->IsPending(GameRequest::kAbortToMenu);
}

void Fail(const char* what) {
    std::fprintf(stderr, "The network game cannot be set up: %s\n%s", what, FuzzGame().console.Err().c_str());
    std::abort();
}

void ReturnToFrontEnd() {
    if (CurrentSequence<GameSession>()) ExecuteCommandLine("abort");
    if (!PlayUntil([] { return CurrentSequence<FrontEnd>() != nullptr; })) Fail("the front end does not come back");
}

void TakeOver(NetRole role, std::vector<host::PlayerId> players) {
    NetworkSession& session = NetworkSession::Instance();
    session.CloseSession();
    auto input =
        std::make_unique<InputSession>(role == NetRole::kClient ? kFirstClient : host::kHostId, std::move(players));
    Input = input.get();
    InputRole = role;
    session.OpenSession(std::move(input));
}

enum class Record : std::uint8_t {
    kFirstPeerMessage,
    kSecondPeerMessage,
    kFirstPeerPacket,
    kSecondPeerPacket,
    kSecondPeerLeaves,
    kSecondPeerJoins,
    kCount
};

bool IsFromFirstPeer(Record what) { return what == Record::kFirstPeerMessage || what == Record::kFirstPeerPacket; }

// Message 7 ends the program, whoever sends it, and the run with it. Only a fragment at the start of a message holds
// its type's first byte, which must be 7.
bool EndsTheProgram(ByteSpan message) {
    return !message.empty() && message[0] == static_cast<std::uint8_t>(MessageType::kQuitGame);
}

bool MayEndTheProgram(ByteSpan packet) {
    ByteReader in{packet};
    const auto header = in.Read<PComPacketHeader>();
    return in.Ok() && header.offset == 0 && EndsTheProgram(in.Bytes(in.Remaining()));
}

// Cut into fragments, as the sender's transport does.
void Send(host::PlayerId sender, ByteSpan message) {
    static std::uint32_t sequence = 0;
    ++sequence;
    std::size_t offset = 0;
    do {
        ByteBuffer packet;
        WriteFragment(packet, PacketType::kPlain, sender, sequence, message, offset);
        Input->Add({host::SessionEvent::Type::kPacket, sender, std::move(packet)});
        offset += kFragmentPayload;
    } while (offset < message.size());
}

void HostGame() {
    ExecuteCommandLine(Format("game_s %s", kWorldName));
    if (!PlayUntil([] { return IsServer() && GameWorld; })) Fail("the server does not start");
    TakeOver(NetRole::kServer, {host::kHostId});
    for (const host::PlayerId client : {kFirstClient, kSecondPeer}) {
        Input->Add({host::SessionEvent::Type::kPlayerCreated, client, {}});
    }
}

// A server of this process's own, on loopback, is there to be found and joined, and then steps aside.
void JoinGame() {
    FragmentCheck check;
    const std::unique_ptr<host::Session> server =
        host::HostSession(NetworkSession::kApplication, ServerName.View(), check);
    if (!server) Fail("no server can be hosted");
    ExecuteCommandLine("game_c");
    if (!PlayUntil([] { return IsClient(); })) Fail("the client does not join");
    TakeOver(NetRole::kClient, {host::kHostId, kFirstClient, kSecondPeer});
    Send(host::kHostId, ByteWriter{}.Write(MessageType::kEnterWorld).Bytes(AsBytes(kWorldName)).Data());
    if (!PlayUntil([] { return GameWorld && SessionPhase != Phase::kAwaitingWorld; })) Fail("no world is entered");
}

}  // namespace

host::PlayerId FirstPeer(NetRole role) { return role == NetRole::kClient ? host::kHostId : kFirstClient; }

void EnsureNetworkGame(NetRole role) {
    FuzzGame();
    if (IsInGame(role) && Input && InputRole == role && CurrentComPort == NetSession.get()) return;
    ReturnToFrontEnd();
    SearchMilliseconds = 500;
    if (role == NetRole::kClient) {
        JoinGame();
    } else {
        HostGame();
    }
    PlayTurns(kTurnsAfterInput);
}

void DeliverInput(std::span<const std::uint8_t> input) {
    ByteReader in{input};
    while (in.Remaining() > 0) {
        const auto what = static_cast<Record>(in.UInt8() % static_cast<std::uint8_t>(Record::kCount));
        const ByteSpan bytes = in.Bytes(std::min<std::size_t>(in.UInt16(), in.Remaining()));
        const host::PlayerId peer = IsFromFirstPeer(what) ? FirstPeer(InputRole) : kSecondPeer;
        using enum host::SessionEvent::Type;
        switch (what) {
            case Record::kFirstPeerMessage:
            case Record::kSecondPeerMessage:
                if (!EndsTheProgram(bytes)) Send(peer, bytes);
                break;
            case Record::kFirstPeerPacket:
            case Record::kSecondPeerPacket:
                if (!MayEndTheProgram(bytes)) Input->Add({kPacket, peer, {bytes.begin(), bytes.end()}});
                break;
            case Record::kSecondPeerLeaves: Input->Add({kPlayerDestroyed, peer, {}}); break;
            case Record::kSecondPeerJoins: Input->Add({kPlayerCreated, peer, {}}); break;
            case Record::kCount: break;
        }
    }
    PlayTurns(kTurnsAfterInput);
}
