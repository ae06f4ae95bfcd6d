#include "match/remote_object.h"

#include <array>
#include <cstdint>

#include "core/console/streams.h"
#include "match/net_state.h"
#include "platform/net/remote_process.h"

namespace {

constexpr int kBitsPerWord = 32;

std::array<RemoteObject*, RemoteObject::kCapacity> RemoteObjects{};
int RemoteObjectCount = 0;

constexpr int WordsFor(int objectCount) { return objectCount / kBitsPerWord + 1; }

std::array<std::uint32_t, WordsFor(RemoteObject::kCapacity)> PresenceMask{};

std::uint32_t BitOf(int index) { return 1u << index % kBitsPerWord; }

void ReceiveMask(ByteSpan payload, NetPlayerId sender) {
    if (!IsFromServer(sender)) return;
    ByteReader in{payload};
    for (int word = 0; word < WordsFor(RemoteObjectCount) && in.Remaining() >= sizeof(std::uint32_t); ++word) {
        PresenceMask[word] = in.UInt32();
    }
}

const PRemoteProcess kRemoteObjectMaskMessage{MessageType::kRemoteObjectMask, ReceiveMask};

}  // namespace

RemoteObject::RemoteObject() {
    if (RemoteObjectCount == kCapacity) {
        ConsoleErr << "Too many remote objects defined.\n";
        return;
    }
    index_ = RemoteObjectCount++;
    RemoteObjects[index_] = this;
    SetPresent(true);
}

// The last object takes over the index, and with it the bit as it stands.
RemoteObject::~RemoteObject() {
    if (index_ == kUnregistered) return;
    RemoteObject* last = RemoteObjects[--RemoteObjectCount];
    RemoteObjects[index_] = last;
    last->index_ = index_;
}

bool RemoteObject::IsPresent() const {
    return index_ == kUnregistered ? privateBit_ : (PresenceMask[index_ / kBitsPerWord] & BitOf(index_)) != 0;
}

void RemoteObject::SetPresent(bool present) {
    if (index_ == kUnregistered) {
        privateBit_ = present;
        return;
    }
    std::uint32_t& word = PresenceMask[index_ / kBitsPerWord];
    word = present ? word | BitOf(index_) : word & ~BitOf(index_);
}

int RemoteObject::Count() { return RemoteObjectCount; }

void RemoteObject::SendMask(int playerId) {
    ByteWriter out;
    for (int word = 0; word < WordsFor(RemoteObjectCount); ++word) out.UInt32(PresenceMask[word]);
    kRemoteObjectMaskMessage.Send(out.Data(), playerId);
}
