#include "platform/net/com_port.h"

#include <algorithm>

#include "core/clock.h"
#include "core/console/streams.h"

namespace {

// The menus offer network play only when a provider's name holds "ipx".
constexpr std::string_view kComProviders[] = {"UDP (in place of IPX)"};

constexpr std::uint32_t kResendMicroseconds = 1'000'000;

// A newer state makes an older one worthless, so states must not wait for one that was lost.
bool IsLatestOnly(ByteSpan message) {
    if (message.size() > kFragmentPayload) return false;
    ByteReader in{message};
    const auto type = in.Read<MessageType>();
    return in.Ok() && (type == MessageType::kPlayerState || type == MessageType::kShipState);
}

template <class List>
auto* ItemAt(const List& list, int index) {
    return index >= 0 && index < std::ssize(list) ? std::data(list) + index : nullptr;
}

}  // namespace

PComPort::~PComPort() {
    if (CurrentComPort == this) CurrentComPort = nullptr;
}

int PComPort::ProviderCount() { return static_cast<int>(std::size(kComProviders)); }

String PComPort::ProviderName(int index) {
    const std::string_view* name = ItemAt(kComProviders, index);
    return name ? String{*name} : String{};
}

bool PComPort::SelectProvider(int index) {
    if (!ItemAt(kComProviders, index)) return false;
    providerSelected_ = true;
    return true;
}

bool PComPort::EnumSessions(int timeoutMilliseconds) {
    sessions_.clear();
    auto found = providerSelected_ ? host::FindSessions(application_, timeoutMilliseconds) : std::nullopt;
    if (found) sessions_ = std::move(*found);
    return found.has_value();
}

String PComPort::SessionName(int index) const {
    const host::SessionInfo* session = ItemAt(sessions_, index);
    return session ? String{session->name} : String{};
}

int PComPort::SessionPlayerCount(int index) const {
    const host::SessionInfo* session = ItemAt(sessions_, index);
    return session ? session->playerCount : 0;
}

bool PComPort::JoinSession(int index) {
    const host::SessionInfo* session = ItemAt(sessions_, index);
    return !IsOpen() && session && OpenSession(host::JoinSession(application_, session->address));
}

bool PComPort::HostSession(const String& name) {
    if (IsOpen() || !providerSelected_) return false;
    forwarded_ = std::make_unique<FragmentCheck>();
    return OpenSession(host::HostSession(application_, name, *forwarded_));
}

bool PComPort::OpenSession(std::unique_ptr<host::Session> session) {
    if (IsOpen() || !session) return false;
    session_ = std::move(session);
    localPlayer_ = session_->LocalId();
    EnumPlayers();
    for (const NetPlayerId player : players_) playerStates_.push_back({player});
    return true;
}

bool PComPort::CloseSession() {
    if (!IsOpen()) return false;
    session_.reset();
    playerStates_.clear();
    reassembler_ = ComReassembler{};
    return true;
}

bool PComPort::EnumPlayers() {
    players_ = IsOpen() ? session_->Players() : std::vector<NetPlayerId>{};
    return IsOpen();
}

NetPlayerId PComPort::PlayerId(int index) const {
    const NetPlayerId* player = ItemAt(players_, index);
    return player ? *player : 0;
}

bool PComPort::Send(NetPlayerId target, ByteSpan message) {
    return SendFragments(target, PacketType::kPlain, ++sendSequence_, message);
}

void PComPort::DropPlayer(NetPlayerId player) {
    if (IsOpen()) session_->Drop(player);
}

void PComPort::HoldPlace(NetPlayerId player) {
    if (IsOpen()) session_->HoldPlace(player);
}

bool PComPort::SendFragments(NetPlayerId target, PacketType type, std::uint32_t sequence, ByteSpan message) {
    if (!IsOpen() || message.size() > kLargestMessage) return false;
    const bool latest = type == PacketType::kPlain && IsLatestOnly(message);
    std::size_t offset = 0;
    do {  // even an empty message takes a fragment
        WriteFragment(packet_, type, localPlayer_, sequence, message, offset);
        if (!(latest ? session_->SendLatest(target, packet_) : session_->Send(target, packet_))) return false;
        offset += kFragmentPayload;
    } while (offset < message.size());
    return true;
}

bool PComPort::ResendPending() {
    const std::uint32_t now = GetMicroseconds();
    for (PComPlayerState& state : playerStates_) {
        for (PComPlayerState::Pending& pending : state.pending) {
            if (now - pending.sentAt <= kResendMicroseconds) continue;
            pending.sentAt = now;
            if (!SendFragments(state.player, PacketType::kReliable, pending.sequence, pending.message)) return false;
        }
    }
    return true;
}

std::optional<PComPort::Message> PComPort::Receive() {
    if (!IsOpen() || !ResendPending()) return std::nullopt;
    const std::optional<host::SessionEvent> event = session_->Receive();
    if (!event) return std::nullopt;

    switch (event->type) {
        case host::SessionEvent::Type::kPacket: return HandlePacket(event->player, event->packet);
        case host::SessionEvent::Type::kPlayerCreated:
            playerStates_.push_back({event->player});
            OnPlayerAdded(event->player);
            break;
        case host::SessionEvent::Type::kPlayerDestroyed:
            RemoveSendingQueue(event->player);
            reassembler_.Forget(event->player);
            OnPlayerRemoved(event->player);
            break;
        case host::SessionEvent::Type::kSessionLost: OnSessionLost(); break;
        case host::SessionEvent::Type::kRefused:
            ConsoleErr << "Message retrieval: " << AsText(event->packet) << "\n";
            break;
    }
    return std::nullopt;
}

PComPlayerState* PComPort::FindPlayerState(NetPlayerId player) {
    const auto state = std::ranges::find(playerStates_, player, &PComPlayerState::player);
    return state == playerStates_.end() ? nullptr : &*state;
}

void PComPort::RemoveSendingQueue(NetPlayerId player) {
    if (std::erase_if(playerStates_, [player](const PComPlayerState& state) { return state.player == player; }) == 0) {
        ConsoleErr << "PComPort::RemoveSendingQueue: Tried to remove an unknown player's message queue\n";
    }
}

std::optional<PComPort::Message> PComPort::HandlePacket(NetPlayerId sender, ByteSpan packet) {
    const std::optional<ComFragment> fragment = ReadFragment(packet, sender);
    if (!fragment) return std::nullopt;
    if (fragment->header.type == PacketType::kAcknowledgement) {
        HandleAcknowledgement(sender, fragment->payload);
        return std::nullopt;
    }
    std::optional<ByteBuffer> message = reassembler_.Add(*fragment);
    if (!message) return std::nullopt;
    if (fragment->header.type == PacketType::kReliable && !AcceptReliable(sender, fragment->header.sequence)) {
        return std::nullopt;
    }
    return Message{sender, std::move(*message)};
}

void PComPort::HandleAcknowledgement(NetPlayerId sender, ByteSpan payload) {
    PComPlayerState* const state = FindPlayerState(sender);
    if (!state) {
        ConsoleErr << "Alert: ACK received from an unknown player !!!\n";
        return;
    }
    const std::uint32_t sequence = ByteReader{payload}.UInt32();
    std::erase_if(state->pending, [sequence](const auto& pending) { return pending.sequence <= sequence; });
}

// A repeat is acknowledged again, since the first acknowledgement may be what was lost.
bool PComPort::AcceptReliable(NetPlayerId sender, std::uint32_t sequence) {
    PComPlayerState* const state = FindPlayerState(sender);
    if (!state) {
        ConsoleErr << "Alert: message received from an unknown player !!!\n";
        return false;
    }
    if (sequence <= state->expected &&
        !SendFragments(sender, PacketType::kAcknowledgement, 0, ByteWriter{}.UInt32(sequence).Data())) {
        return false;
    }
    if (sequence != state->expected) {
        ConsoleErr << "Wrong msg ! (msg is " << sequence << ", expected is " << state->expected << ")\n";
        return false;
    }
    ++state->expected;
    return true;
}
