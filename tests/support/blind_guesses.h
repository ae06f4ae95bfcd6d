#pragma once

#include <enet/enet.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/bytes.h"
#include "support/forging_relay.h"

// What a stranger who never reads what is sent can guess of a connection's number, and the datagrams that it forges
// with each guess.
namespace guesses {

// The library (1.3.17) seeds a host object with its own address plus the second in which it was made, rotated by 16
// bits, and each connect of the object takes the seed's next number.
inline std::uint32_t LibrarysNumber(std::uintptr_t hostObject, std::uint32_t second, int connect = 1) {
    return std::rotl(static_cast<std::uint32_t>(hostObject) + second, 16) + static_cast<std::uint32_t>(connect);
}

// Where an allocator puts an object changes from run to run, but not its place within a page.
inline constexpr int kFixedBits = 12;

// Hands `each` every number that the first connect of a host object can get, when the object's address ends in
// `lowBits` and it was made in one of `seconds`: about a million for each second, until `each` answers false.
inline void ForEachNumber(std::uint32_t lowBits, std::span<const std::uint32_t> seconds, auto each) {
    for (std::uint32_t high = 0; high < std::uint32_t{1} << (32 - kFixedBits); ++high) {
        for (const std::uint32_t second : seconds) {
            if (!each(LibrarysNumber(high << kFixedBits | lowBits, second))) return;
        }
    }
}

// The game's farewell, which ends the connection of that number: "SKV." and the number, in the machine's byte order.
inline ByteBuffer Farewell(std::uint32_t connection) {
    constexpr std::uint32_t kTag = 0x2E564B53;
    return ByteWriter{}.UInt32(kTag).UInt32(connection).Data();
}

// The sessions of a connection that a datagram may name.
inline constexpr int kSessions = forgery::kSessions;

// The library's disconnect to the peer of slot `peer`, in `session`, with the checksum that the connection of that
// number would give it: the library's crc32 of the datagram with the number in the checksum's place.
class SignedDisconnect {
public:
    SignedDisconnect(int peer, int session) : datagram_{forgery::Disconnect(peer, session, true)} {}

    ByteSpan For(std::uint32_t connection) {
        std::memcpy(&datagram_[kChecksumAt], &connection, sizeof connection);
        const ENetBuffer whole{datagram_.data(), datagram_.size()};
        const enet_uint32 checksum = enet_crc32(&whole, 1);
        std::memcpy(&datagram_[kChecksumAt], &checksum, sizeof checksum);
        return datagram_;
    }

private:
    static constexpr std::size_t kChecksumAt = sizeof(ENetProtocolHeader);

    ByteBuffer datagram_;
};

}  // namespace guesses
