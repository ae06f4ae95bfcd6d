#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/bytes.h"
#include "host/net/session.h"
#include "platform/net/com_packet.h"
#include "platform/net/com_player_state.h"
#include "platform/net/message_type.h"

// The network transport: it finds, hosts and joins sessions, and carries messages of up to kLargestMessage bytes
// between their players, cut into fragments.
//
// Select a provider; then either list the sessions and join one, or host one; then make the port CurrentComPort.
// Failures answer false and print nothing.
class PComPort {
public:
    struct Message {
        NetPlayerId sender;
        ByteBuffer bytes;
    };

    // Only sessions of the same application find each other.
    explicit PComPort(const host::ApplicationId& application) : application_{application} {}
    PComPort(const PComPort&) = delete;
    PComPort& operator=(const PComPort&) = delete;
    virtual ~PComPort();

    // Here and below, an index out of range gives an empty name, 0 or false.
    static int ProviderCount();
    static String ProviderName(int index);
    bool SelectProvider(int index);

    // Blocks for the whole time-out. Finding no session is a success.
    bool EnumSessions(int timeoutMilliseconds);
    int SessionCount() const { return static_cast<int>(sessions_.size()); }
    String SessionName(int index) const;
    int SessionPlayerCount(int index) const;  // of those who hold a place

    bool JoinSession(int index);
    bool HostSession(const String& name);
    // Takes up a session that was opened by other means.
    bool OpenSession(std::unique_ptr<host::Session> session);
    // What was sent still goes out.
    bool CloseSession();
    bool IsOpen() const { return session_ != nullptr; }

    // Refreshes the list of players, which includes the local one.
    bool EnumPlayers();
    int PlayerCount() const { return static_cast<int>(players_.size()); }
    NetPlayerId PlayerId(int index) const;
    NetPlayerId LocalPlayerId() const { return localPlayer_; }

    // States go as latest packets, which may be lost and never wait for one that was; everything else is reliable.
    bool Send(NetPlayerId target, ByteSpan message);
    // On the host: ends a player's connection; the player's destruction arrives as if it had left.
    void DropPlayer(NetPlayerId player);
    // On the host: the player, the local one included, has entered. Only those who have hold places for good, and
    // only they are counted in the answer to a search.
    void HoldPlace(NetPlayerId player);

    bool HasPacket() const { return session_ && session_->HasEvent(); }
    // Takes one packet or notice, and answers the message that it completes, if any. Bad packets get an error line.
    std::optional<Message> Receive();

    // PollRemoteProcesses drops the messages that their sender has no business sending.
    virtual bool MaySend(NetPlayerId, MessageType) const { return true; }

protected:
    // Called from Receive, and never about the local player.
    virtual void OnPlayerAdded(NetPlayerId) {}
    virtual void OnPlayerRemoved(NetPlayerId) {}
    virtual void OnSessionLost() {}

    // The players' acknowledged channel. The session is reliable by itself, so Send has no need of it.
    PComPlayerState* FindPlayerState(NetPlayerId player);
    // Sends again what has waited a second for its acknowledgement.
    bool ResendPending();

private:
    bool SendFragments(NetPlayerId target, PacketType type, std::uint32_t sequence, ByteSpan message);
    void RemoveSendingQueue(NetPlayerId player);
    std::optional<Message> HandlePacket(NetPlayerId sender, ByteSpan packet);
    void HandleAcknowledgement(NetPlayerId sender, ByteSpan payload);
    bool AcceptReliable(NetPlayerId sender, std::uint32_t sequence);

    host::ApplicationId application_;
    bool providerSelected_ = false;
    std::vector<host::SessionInfo> sessions_;
    std::unique_ptr<FragmentCheck> forwarded_;  // of a hosted session, which it outlives
    std::unique_ptr<host::Session> session_;
    std::vector<NetPlayerId> players_;
    NetPlayerId localPlayer_ = 0;
    std::uint32_t sendSequence_ = 0;
    std::vector<PComPlayerState> playerStates_;
    ComReassembler reassembler_;
    ByteBuffer packet_;  // the one being sent
};

// The port through which messages are sent and polled. A port that is destroyed takes itself out.
inline PComPort* CurrentComPort = nullptr;
