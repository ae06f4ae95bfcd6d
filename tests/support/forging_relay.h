#pragma once

#include <arpa/inet.h>
#include <enet/enet.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <thread>

#include "core/bytes.h"
#include "host/net/endpoint.h"
#include "platform/net/com_packet.h"
#include "support/loopback_socket.h"

// A UDP relay on loopback for one client, from whose two sockets datagrams can be forged. What the client sends to the
// relay's port goes on to `serverPort` from a socket of the relay's own, and the answers come back. The host knows the
// client by that socket's address and port, and the client knows the host by the relay's port, so that what the relay
// sends from either looks, by its address and port, as if the other end had sent it. It relays for as long as it lives.
class ForgingRelay {
public:
    // Port 0 takes any free one.
    ForgingRelay(int port, int serverPort)
        : front_(OpenLoopbackSocket(port)), back_(OpenLoopbackSocket(0)), serverPort_(serverPort) {}
    ~ForgingRelay() {
        thread_.request_stop();
        thread_.join();
        close(front_);
        close(back_);
    }

    int Port() const { return PortOf(front_); }

    bool HasClient() const { return clientPort_ != 0; }
    // The port of loopback that the client spoke from last, or 0.
    int ClientPort() const { return clientPort_; }

    // In the client's name, to the host. Each is true when the datagram went.
    bool ToServer(std::span<const std::uint8_t> datagram) const { return SendTo(back_, serverPort_, datagram); }
    // In the host's name, to the client, once the client has spoken.
    bool ToClient(std::span<const std::uint8_t> datagram) const {
        const int client = clientPort_;
        return client != 0 && SendTo(front_, client, datagram);
    }

private:
    static int PortOf(int socket) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

    static bool SendTo(int socket, int port, std::span<const std::uint8_t> datagram) {
        const sockaddr_in target = LoopbackAddress(port);
        return sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                      sizeof target) == static_cast<ssize_t>(datagram.size());
    }

    void Relay() {
        std::array<pollfd, 2> sockets{{{front_, POLLIN, 0}, {back_, POLLIN, 0}}};
        if (poll(sockets.data(), sockets.size(), 5) <= 0) return;
        std::array<std::uint8_t, 4096> bytes;
        sockaddr_in sender{};
        for (socklen_t length = sizeof sender;; length = sizeof sender) {
            const auto size =
                recvfrom(front_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
            if (size < 0) break;
            clientPort_ = ntohs(sender.sin_port);
            SendTo(back_, serverPort_, std::span{bytes}.first(size));
        }
        for (;;) {
            const auto size = recv(back_, bytes.data(), bytes.size(), 0);
            if (size < 0) break;
            ToClient(std::span{bytes}.first(size));
        }
    }

    int front_;
    int back_;
    int serverPort_;
    std::atomic<int> clientPort_ = 0;
    std::jthread thread_{[this](const std::stop_token& stop) {
        while (!stop.stop_requested()) Relay();
    }};
};

// The library's datagrams that a stranger who knows one end's address and port can send in its name to the other end,
// without ever seeing what either sends: one for every peer slot that the protocol can name and each of the four
// session numbers, and for unsequenced sends several groups, far enough apart that one of them is always in the window
// that the receiver takes. Each goes once as the library lays it out without checksums, and once with a checksum field,
// which a forger cannot fill in.
namespace forgery {

enum class Command { kDisconnect, kQuit };

inline constexpr int kPeerIds = ENET_PROTOCOL_MAXIMUM_PEER_ID;  // the last id means none
inline constexpr int kSessions = 1 << 2;
inline constexpr std::uint16_t kGroups[] = {0, 0x4000, 0x8000, 0xC000};

// A quit as one end's transport frames it: toward the host the frame names everyone as its target, toward a client it
// names the sender; the fragment inside always names the sender.
inline ByteBuffer QuitFrame(host::PlayerId framed, NetPlayerId sender) {
    ByteBuffer fragment;
    WriteFragment(fragment, PacketType::kPlain, sender, 1, ByteWriter{}.Write(MessageType::kQuitGame).Data(), 0);
    return ByteWriter{}.Write(host::Frame::Kind::kPacket).Int32(framed).Bytes(fragment).Data();
}

// The header, and the checksum field if there is one.
inline ByteWriter Datagram(int peer, int session, bool withChecksum) {
    const auto peerId = static_cast<enet_uint16>(peer | session << ENET_PROTOCOL_HEADER_SESSION_SHIFT |
                                                 ENET_PROTOCOL_HEADER_FLAG_SENT_TIME);
    ByteWriter datagram;
    datagram.Write(ENetProtocolHeader{.peerID = ENET_HOST_TO_NET_16(peerId), .sentTime = 0});
    if (withChecksum) datagram.UInt32(0);
    return datagram;
}

inline ByteBuffer Disconnect(int peer, int session, bool withChecksum) {
    const ENetProtocolDisconnect disconnect{.header = {.command = ENET_PROTOCOL_COMMAND_DISCONNECT, .channelID = 0xFF},
                                            .data = 0};
    return Datagram(peer, session, withChecksum).Write(disconnect).Data();
}

// On the channel that carries everything reliable.
inline ByteBuffer Unsequenced(int peer, int session, std::uint16_t group, bool withChecksum, ByteSpan frame) {
    constexpr enet_uint8 kCommand =
        ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED | int{ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED};
    const ENetProtocolSendUnsequenced send{.header = {.command = kCommand, .channelID = 0},
                                           .unsequencedGroup = ENET_HOST_TO_NET_16(group),
                                           .dataLength = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(frame.size()))};
    return Datagram(peer, session, withChecksum).Write(send).Bytes(frame).Data();
}

// Hands `send` every datagram of the sweep, a burst each millisecond so that the receiver's socket keeps up with them,
// and answers how many there were. `frame` is what the unsequenced sends carry.
inline long Sweep(Command command, ByteSpan frame, auto send) {
    constexpr int kBurst = 32;
    long sent = 0;
    const auto paced = [&](const ByteBuffer& datagram) {
        send(datagram);
        if (++sent % kBurst == 0) std::this_thread::sleep_for(std::chrono::milliseconds{1});
    };
    for (const bool withChecksum : {false, true}) {
        for (int peer = 0; peer < kPeerIds; ++peer) {
            for (int session = 0; session < kSessions; ++session) {
                if (command == Command::kDisconnect) {
                    paced(Disconnect(peer, session, withChecksum));
                    continue;
                }
                for (const std::uint16_t group : kGroups) paced(Unsequenced(peer, session, group, withChecksum, frame));
            }
        }
    }
    return sent;
}

}  // namespace forgery
