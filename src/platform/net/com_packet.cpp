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

bool IsWhole(const PComPacketHeader& header) { return header.fragmentLength == header.totalLength; }

// Every message is put together from a fragment that begins it, which shows the type unless it cuts it short.
bool MayBeginQuit(const ComFragment& fragment) {
    if (fragment.header.offset != 0) return false;
    ByteReader in{fragment.payload};
    const auto type = in.Read<MessageType>();
    return in.Ok() ? type == MessageType::kQuitGame : fragment.header.totalLength >= sizeof type;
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

ComReassembler::Fit ComReassembler::FitOf(const PComPacketHeader& header) const {
    if (IsWhole(header)) return {.completes = true};
    const auto slot = std::ranges::find_if(slots_, [&](const PComReassembly& open) { return open.Takes(header); });
    if (slot == slots_.end()) return {};
    if (header.totalLength != slot->arrived.size()) return {.fault = "Bad length"};
    const auto first = slot->arrived.begin() + header.offset;
    const auto last = first + header.fragmentLength;
    if (std::find(first, last, true) != last) return {.fault = "Overlapping fragment"};
    return {.completes = slot->received + header.fragmentLength == slot->arrived.size()};
}

std::optional<ByteBuffer> ComReassembler::Add(const ComFragment& fragment) {
    const PComPacketHeader& header = fragment.header;
    const Fit fit = FitOf(header);
    if (!fit.fault.empty()) return Drop(fit.fault);
    const bool keepsBytes = keeping_ == Keeping::kBytes;
    if (IsWhole(header)) {
        return keepsBytes ? ByteBuffer(fragment.payload.begin(), fragment.payload.end()) : ByteBuffer{};
    }

    const auto slot = SlotFor(header);
    std::fill_n(slot->arrived.begin() + header.offset, header.fragmentLength, true);
    if (keepsBytes) std::ranges::copy(fragment.payload, slot->message.begin() + header.offset);
    slot->received += header.fragmentLength;
    if (!fit.completes) return std::nullopt;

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
    const std::size_t kept = keeping_ == Keeping::kBytes ? header.totalLength : 0;
    return slots_.insert(slots_.end(), {header, ByteBuffer(kept), std::vector<bool>(header.totalLength)});
}

std::string_view FragmentCheck::Fault(const Passage& passage, ByteSpan packet) {
    const Inspection inspection = Inspect(packet, passage.sender);
    if (!inspection.fragment) return inspection.fault;
    const ComFragment& fragment = *inspection.fragment;
    const PComPacketHeader& header = fragment.header;
    if (header.type == PacketType::kAcknowledgement) return {};
    // Ending everybody's game is for those who play it.
    if (!passage.senderHasEntered && MayBeginQuit(fragment)) return "Quit from a player who has not entered";
    if (passage.mayBeLost) {
        if (!IsWhole(header) || header.type == PacketType::kReliable) return "Bad latest packet";
        return {};
    }
    for (const NetPlayerId receiver : passage.receivers) {
        const std::string_view fault = receivers_[receiver].FaultOf(passage.sender, header);
        if (!fault.empty()) return fault;
    }
    for (const NetPlayerId receiver : passage.receivers) receivers_[receiver].Take(passage.sender, fragment);
    return {};
}

void FragmentCheck::Forget(NetPlayerId player) {
    receivers_.erase(player);
    for (auto& [id, receiver] : receivers_) {
        receiver.arrivals.Forget(player);
        receiver.taken.erase(player);
    }
}

// As the receiver's port would see it: a reliable message must be the next from its sender.
std::string_view FragmentCheck::Receiver::FaultOf(NetPlayerId sender, const PComPacketHeader& header) {
    const ComReassembler::Fit fit = arrivals.FitOf(header);
    if (!fit.fault.empty()) return fit.fault;
    const bool inLine = header.type != PacketType::kReliable || !fit.completes || header.sequence == taken[sender] + 1;
    return inLine ? std::string_view{} : "Message out of sequence";
}

void FragmentCheck::Receiver::Take(NetPlayerId sender, const ComFragment& fragment) {
    if (arrivals.Add(fragment) && fragment.header.type == PacketType::kReliable) ++taken[sender];
}
