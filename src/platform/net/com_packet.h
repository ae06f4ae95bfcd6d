// The transport's packets: how a message is cut into fragments and put together again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "host/net/session.h"
#include "platform/net/message_type.h"

enum class PacketType : std::uint32_t {
    kPlain = 0x2001,
    kReliable = 0x2002,  // acknowledged, and delivered strictly in sequence
    kAcknowledgement = 0x2003,
};

// In front of every fragment, as it lies on the wire.
struct PComPacketHeader {
    PacketType type;
    std::uint32_t fragmentLength;
    std::uint32_t totalLength;
    std::uint32_t offset;
    std::uint32_t sequence;
    NetPlayerId sender;
    std::uint32_t channel;   // sent as 0; with sender and sequence it tells messages apart
    std::uint32_t checksum;  // the XOR of the fragment's whole words
    std::uint32_t padding;
};
static_assert(sizeof(PComPacketHeader) == 36);

inline constexpr std::size_t kLargestMessage = 65536;
inline constexpr std::size_t kFragmentPayload = host::kLargestPacket - sizeof(PComPacketHeader);

struct ComFragment {
    PComPacketHeader header;
    ByteSpan payload;
};

// Builds in `packet` the fragment of `message` that starts at `offset`.
void WriteFragment(ByteBuffer& packet, PacketType type, NetPlayerId sender, std::uint32_t sequence, ByteSpan message,
                   std::size_t offset);

// Checks a packet that came from `sender`. A bad one gives an error line and nothing.
std::optional<ComFragment> ReadFragment(ByteSpan packet, NetPlayerId sender);

// The messages of which only some fragments have arrived. A fragment that is a whole message is never one of them.
class ComReassembler {
public:
    enum class Keeping { kBytes, kArrivalsOnly };  // the second answers every message empty

    // What Add makes of a fragment.
    struct Fit {
        std::string_view fault;  // why it is refused, if it is
        bool completes = false;  // its message
    };

    explicit ComReassembler(Keeping keeping = Keeping::kBytes) : keeping_{keeping} {}

    Fit FitOf(const PComPacketHeader& header) const;
    // Answers the whole message when this was its last missing fragment. One that does not fit gets an error line.
    std::optional<ByteBuffer> Add(const ComFragment& fragment);
    void Forget(NetPlayerId sender);

private:
    struct PComReassembly {
        bool Takes(const PComPacketHeader& header) const;

        PComPacketHeader first;
        ByteBuffer message;
        std::vector<bool> arrived;  // for each byte
        std::size_t received = 0;
    };

    std::vector<PComReassembly>::iterator SlotFor(const PComPacketHeader& header);

    Keeping keeping_;
    std::vector<PComReassembly> slots_;  // the oldest first
};

// What the host checks before it passes a client's packet on: that no receiver would refuse it. What a receiver
// refuses follows from the packets passed on to it reliably, which arrive once and in order; so the check keeps, for
// each receiver, the unfinished messages and the count of reliable messages taken from each sender. A latest packet
// may be lost or overtake others, so it passes only as what changes nothing where it arrives: a whole message that is
// not a reliable one.
class FragmentCheck final : public host::PacketCheck {
public:
    std::string_view Fault(const Passage& passage, ByteSpan packet) override;
    void Forget(NetPlayerId player) override;

private:
    struct Receiver {
        std::string_view FaultOf(NetPlayerId sender, const PComPacketHeader& header);
        void Take(NetPlayerId sender, const ComFragment& fragment);

        ComReassembler arrivals{ComReassembler::Keeping::kArrivalsOnly};
        std::map<NetPlayerId, std::uint32_t> taken;  // reliable messages, by sender
    };

    std::map<NetPlayerId, Receiver> receivers_;
};
