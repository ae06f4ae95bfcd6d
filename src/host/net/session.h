// Network sessions: finding them, hosting and joining, and packets between their players.
//
// Every player is connected to the host, which passes on what clients send to each other. Hosts are found by asking
// the addresses in SKORV_PEERS, a comma-separated list of "address" or "address:port". A host listens on the first
// free one of kSessionPorts ports, counting from the port of the first entry; a search asks all of them. When every
// entry is a loopback address, nothing listens beyond loopback.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

using ApplicationId = std::array<std::uint32_t, 4>;
using PlayerId = std::int32_t;  // positive, and never used twice in a session

inline constexpr PlayerId kEveryoneElse = 0;
inline constexpr PlayerId kHostId = 1;
inline constexpr std::size_t kLargestPacket = 512;
inline constexpr int kMostPlayers = 16;
inline constexpr std::uint16_t kDefaultPort = 27620;
inline constexpr int kSessionPorts = 8;

struct Address {
    std::uint32_t ip = 0;  // in network byte order
    std::uint16_t port = 0;
};

struct SessionInfo {
    std::string name;
    int playerCount = 0;  // those who hold a place: the host is one of them only once it has entered
    Address address;
};

// Packets and notices arrive reliably, once, and in order: a player is created before its packets and destroyed after
// them. Nobody is told of its own creation, nor of the players who were there before it. Latest packets are the
// exception: they may be lost, and one that is overtaken by a newer latest packet of the same sender is dropped.
struct SessionEvent {
    // On the host, kRefused tells of a client's packet that failed the check; its bytes are the check's words.
    enum class Type { kPacket, kPlayerCreated, kPlayerDestroyed, kSessionLost, kRefused };

    Type type;
    PlayerId player = 0;  // for a packet its true sender
    std::vector<std::uint8_t> packet;
};

// One player's place in a session. A thread keeps the connections alive, so the owner may stop receiving for as long
// as it likes. Destroying it leaves the session, after what was sent has gone out.
class Session {
public:
    virtual ~Session() = default;

    virtual PlayerId LocalId() const = 0;
    // The local player included. It follows the notices as they are received.
    virtual std::vector<PlayerId> Players() const = 0;

    // False for a packet that is too large, a target that is not another player, or a lost session.
    virtual bool Send(PlayerId target, std::span<const std::uint8_t> packet) = 0;
    // For what a newer packet makes worthless: it waits for nothing that was lost before it.
    virtual bool SendLatest(PlayerId target, std::span<const std::uint8_t> packet) { return Send(target, packet); }
    // On the host: ends a client's connection at once, and tells it so. The others hear that it was destroyed.
    virtual void Drop(PlayerId) {}
    // On the host: the player, the host itself included, has entered and keeps its place. Those who have not are few
    // from any one address and give their places up to newcomers; a search counts only those who hold one.
    virtual void HoldPlace(PlayerId) {}
    virtual bool HasEvent() const = 0;
    virtual std::optional<SessionEvent> Receive() = 0;
};

// Tells the host whether a packet that a client sent is fit to be passed on: whether every player that it would reach
// takes it. The check sees every packet that a client sends, in the order in which they are passed on, so it may follow
// what each receiver has had so far.
class PacketCheck {
public:
    struct Passage {
        PlayerId sender;
        std::span<const PlayerId> receivers;
        bool mayBeLost;                 // a latest packet
        bool senderHasEntered = false;  // it holds its place
    };

    virtual ~PacketCheck() = default;
    // Empty when the packet is fit; otherwise what is wrong with it, in a few words that outlive the check.
    virtual std::string_view Fault(const Passage& passage, std::span<const std::uint8_t> packet) = 0;
    // The player has gone, as a sender and as a receiver.
    virtual void Forget(PlayerId) {}
};

// The sessions of one application that have room for a player. Blocks for the whole time-out, in real time, and keeps
// the window alive meanwhile. Nothing when the network cannot be used.
std::optional<std::vector<SessionInfo>> FindSessions(const ApplicationId& application, int timeoutMilliseconds);

// Null on failure. A client's packets that fail the check reach nobody; the host hears of the first of them from each
// client, so that it can say what was wrong. The check must outlive the session.
std::unique_ptr<Session> HostSession(const ApplicationId& application, std::string_view name, PacketCheck& check);
std::unique_ptr<Session> JoinSession(const ApplicationId& application, const Address& address);

}  // namespace host
