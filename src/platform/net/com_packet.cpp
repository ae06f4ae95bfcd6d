#include "platform/net/com_packet.h"

#include <algorithm>
#include <cstring>

#include "core/console/streams.h"

namespace {

constexpr std::uint32_t kTransportBit = 0x2000;  // set in every packet type
constexpr std::size_t kLargestAcceptedPacket = 548;
constexpr int kMostSlotsPerSender = 16;

std::uint32_t Checksum(ByteSpan payload) {
    std::uint32_t sum = 0;
    for (ByteReader in{payload}; in.Remaining() >= sizeof sum;) sum ^= in.UInt32();
    return sum;
}

std::nullopt_t Drop(std::string_view reason) {
    ConsoleErr << "Message retrieval: " << reason << "\n";
    return std::nullopt;
}

// A fragment, or why there is none.
struct Inspection {
    std::optional<ComFragment> fragment;
    std::string_view fault;
};

Inspection Inspect(ByteSpan packet, NetPlayerId sender) {
    ByteReader in{packet};
    const auto header = in.Read<PComPacketHeader>();
    const ByteSpan payload = in.Bytes(header.fragmentLength);
    if (!in.Ok() || packet.size() > kLargestAcceptedPacket) return {.fault = "Bad packet size"};
    if (!(static_cast<std::uint32_t>(header.type) & kTransportBit)) return {.fault = "Bad packet type"};
    if (header.sender != sender) return {.fault = "Bad sender"};
    if (header.checksum != Checksum(payload)) return {.fault = "Bad CRC"};

    const bool fits = header.totalLength <= kLargestMessage &&
                      std::uint64_t{header.offset} + header.fragmentLength <= header.totalLength;
    const bool hasSequence = header.type != PacketType::kAcknowledgement || payload.size() >= sizeof header.sequence;
    if (!fits || !hasSequence) return {.fault = "Bad length"};
    return {ComFragment{header, payload}};
}

}  // namespace

void WriteFragment(ByteBuffer& packet, PacketType type, NetPlayerId sender, std::uint32_t sequence, ByteSpan message,
                   std::size_t offset) {
    const ByteSpan payload = message.subspan(offset, std::min(message.size() - offset, kFragmentPayload));
    const PComPacketHeader header{.type = type,
                                  .fragmentLength = static_cast<std::uint32_t>(payload.size()),
                                  .totalLength = static_cast<std::uint32_t>(message.size()),
                                  .offset = static_cast<std::uint32_t>(offset),
                                  .sequence = sequence,
                                  .sender = sender,
                                  .checksum = Checksum(payload)};
    packet.resize(sizeof header + payload.size());
    std::memcpy(packet.data(), &header, sizeof header);
    std::ranges::copy(payload, packet.begin() + sizeof header);
}

std::optional<ComFragment> ReadFragment(ByteSpan packet, NetPlayerId sender) {
    Inspection inspection = Inspect(packet, sender);
    return inspection.fragment ? inspection.fragment : Drop(inspection.fault);
}

bool FragmentCheck::Passes(NetPlayerId sender, ByteSpan packet) const {
    return Inspect(packet, sender).fragment.has_value();
}

std::optional<ByteBuffer> ComReassembler::Add(const ComFragment& fragment) {
    const PComPacketHeader& header = fragment.header;
    const auto slot = SlotFor(header);
    if (header.totalLength != slot->message.size()) return Drop("Bad length");

    const auto first = slot->arrived.begin() + header.offset;
    const auto last = first + header.fragmentLength;
    if (std::find(first, last, true) != last) return Drop("Overlapping fragment");
    std::fill(first, last, true);
    std::ranges::copy(fragment.payload, slot->message.begin() + header.offset);
    slot->received += fragment.payload.size();
    if (slot->received < slot->message.size()) return std::nullopt;

    ByteBuffer message = std::move(slot->message);
    slots_.erase(slot);
    return message;
}

void ComReassembler::Forget(NetPlayerId sender) {
    std::erase_if(slots_, [sender](const PComReassembly& slot) { return slot.first.sender == sender; });
}

bool ComReassembler::PComReassembly::Takes(const PComPacketHeader& header) const {
    return header.sender == first.sender && header.channel == first.channel && header.sequence == first.sequence;
}

std::vector<ComReassembler::PComReassembly>::iterator ComReassembler::SlotFor(const PComPacketHeader& header) {
    const auto open = std::ranges::find_if(slots_, [&](const PComReassembly& slot) { return slot.Takes(header); });
    if (open != slots_.end()) return open;

    const auto sameSender = [&](const PComReassembly& slot) { return slot.first.sender == header.sender; };
    if (std::ranges::count_if(slots_, sameSender) >= kMostSlotsPerSender) {
        slots_.erase(std::ranges::find_if(slots_, sameSender));
    }
    return slots_.insert(slots_.end(), {header, ByteBuffer(header.totalLength), std::vector<bool>(header.totalLength)});
}
