#pragma once

#include <array>
#include <random>

#include "host/net/session.h"
#include "platform/net/com_packet.h"

// A client that speaks the transport's packets with every fault that they can have: parts of messages that overlap or
// disagree on their length, reliable messages out of line, acknowledgements, latest packets that are parts or reliable
// ones, bad checksums and senders, and whole messages of every type but the one that ends everybody's game. It sends
// to everyone, to the host and to players who may not be there, and its few sequence numbers keep meeting.
class Babbler {
public:
    Babbler(host::Session& session, std::uint32_t seed) : session_{session}, random_{seed} {}

    // One packet, or two that clash.
    void Babble() {
        const std::uint32_t sequence = Draw(1, 8);
        const host::PlayerId target = std::array{host::kEveryoneElse, host::kHostId, Draw(2, 9)}[Draw(0, 2)];
        const ByteBuffer part(Draw(477, 1400));
        switch (Draw(0, 8)) {
            case 0:  // overlapping parts
                Send(target, PacketType::kPlain, sequence, part, 0);
                Send(target, PacketType::kPlain, sequence, part, Draw(1, 475));
                break;
            case 1:  // parts of one message of two lengths
                Send(target, PacketType::kPlain, sequence, part, 0);
                Send(target, PacketType::kPlain, sequence, ByteBuffer(part.size() + 1), 476);
                break;
            case 2: Send(target, PacketType::kReliable, sequence, Message(), 0); break;
            case 3: Send(target, PacketType::kAcknowledgement, 0, ByteWriter{}.UInt32(sequence).Data(), 0); break;
            case 4: Send(target, PacketType::kPlain, sequence, part, 0, Path::kLatest); break;
            case 5: Send(target, PacketType::kReliable, sequence, Message(), 0, Path::kLatest); break;
            case 6:  // a bad checksum
                WriteFragment(packet_, PacketType::kPlain, session_.LocalId(), sequence, Message(), 0);
                packet_.back() ^= 1;
                session_.Send(target, packet_);
                break;
            case 7:  // another's name
                WriteFragment(packet_, PacketType::kPlain, session_.LocalId() + 1, sequence, Message(), 0);
                session_.Send(target, packet_);
                break;
            default:
                Send(target, PacketType::kPlain, sequence, Message(), 0, Draw(0, 1) ? Path::kLatest : Path::kReliable);
        }
    }

private:
    enum class Path { kReliable, kLatest };

    int Draw(int least, int most) { return std::uniform_int_distribution{least, most}(random_); }

    // A whole message of any type, the one that ends every player's game aside, with a few bytes of anything.
    ByteBuffer Message() {
        std::uint32_t type;
        do type = Draw(0, kMessageTypeCount + 1);
        while (type == static_cast<std::uint32_t>(MessageType::kQuitGame));
        ByteWriter out;
        out.UInt32(type);
        for (int i = Draw(0, 3); i > 0; --i) out.UInt32(random_());
        return out.Data();
    }

    void Send(host::PlayerId target, PacketType type, std::uint32_t sequence, const ByteBuffer& message,
              std::size_t offset, Path path = Path::kReliable) {
        WriteFragment(packet_, type, session_.LocalId(), sequence, message, offset);
        if (path == Path::kLatest) {
            session_.SendLatest(target, packet_);
        } else {
            session_.Send(target, packet_);
        }
    }

    host::Session& session_;
    std::mt19937 random_;
    ByteBuffer packet_;
};
