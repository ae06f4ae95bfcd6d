// The datagrams by which sessions are found. They travel outside any connection, to and from the host's own port.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "host/net/session.h"

namespace host {

// A question and its answer have the same size, so that a forged question gains an attacker nothing.
struct Beacon {
    enum class Kind : std::uint32_t { kQuestion = 0x3F564B53, kAnswer = 0x21564B53 };  // "SKV?", "SKV!"

    // Nothing unless the datagram is a beacon of that kind and application.
    static std::optional<Beacon> Parse(std::span<const std::uint8_t> datagram, Kind kind,
                                       const ApplicationId& application);

    Kind kind{};
    ApplicationId application{};
    std::uint32_t session = 0;  // tells one host that answers at two addresses from two hosts
    // Drawn at random for the address and port that the question asks, and echoed in the answer: a stranger who sends
    // answers in a host's name has never seen it.
    std::uint32_t word = 0;
    std::int32_t playerCount = 0;  // as in SessionInfo; a host with no room for a newcomer does not answer
    std::array<char, 256> name{};  // padded with zeros
};

}  // namespace host
