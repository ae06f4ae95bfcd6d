// What a host hands a caller before it takes the caller's connect: a number that only the host can make, for the
// caller's address and port and the time, which the caller quotes in its connect. A forged sender never sees it, so a
// connect in somebody else's name is dropped before the host keeps anything for it.
#pragma once

#include <enet/enet.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace host {

// A question and its answer have the same size, so that a forged question gains an attacker nothing.
struct Ticket {
    static constexpr std::uint32_t kMark = 0x2B564B53;  // "SKV+"

    // Nothing unless the datagram is a ticket for the connection tag `tag`.
    static std::optional<Ticket> Parse(std::span<const std::uint8_t> datagram, std::uint32_t tag);

    std::uint32_t mark = kMark;
    std::uint32_t tag = 0;     // what the caller's application quotes
    std::uint32_t number = 0;  // in the answer
};

// Sends a question for a ticket from `socket` to `host`.
void AskForTicket(ENetSocket socket, const ENetAddress& host, std::uint32_t tag);

// The host's side. A ticket holds for at least as long as a client waits to be let in, and no state is kept for it.
class TicketOffice {
public:
    TicketOffice();

    std::uint32_t Issue(const ENetAddress& caller, std::uint64_t now) const;
    bool Honours(const ENetAddress& caller, std::uint32_t number, std::uint64_t now) const;

private:
    std::uint32_t NumberFor(const ENetAddress& caller, std::uint64_t period) const;

    std::array<std::uint64_t, 2> key_;
};

}  // namespace host
