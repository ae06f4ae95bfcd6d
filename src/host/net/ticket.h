// What a host hands a caller before it takes the caller's connect: a number that only the host can make, for the
// caller's address and port and the time, which the caller quotes in its connect. A forged sender never sees it, so a
// connect in somebody else's name is dropped before the host keeps anything for it. A caller whose connect the host
// gave up quotes that connect's number in its question, and the ticket that it is handed says that it tries again.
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
    std::uint32_t tag = 0;  // what the caller's application quotes
    // Drawn at random for the question, and echoed in its answer: a stranger who sends tickets in the host's name has
    // never seen it.
    std::uint32_t word = 0;
    // In the answer, the ticket; in the question, the number of the caller's connect that the host gave up last, or 0.
    std::uint32_t number = 0;
};

// A question for a ticket, with a word of its own. A caller takes only the answer that echoes it.
Ticket TicketQuestion(std::uint32_t tag, std::uint32_t givenUp = 0);

// Sends a question for a ticket from `socket` to `host`.
void AskForTicket(ENetSocket socket, const ENetAddress& host, const Ticket& question);

// The host's side. A ticket holds for at least as long as a client waits to be welcomed, and no state is kept for it.
class TicketOffice {
public:
    TicketOffice();

    // `triesAgain` for a caller whose connect the host gave up; a ticket for one is not one for the other.
    std::uint32_t Issue(const ENetAddress& caller, std::uint64_t now, bool triesAgain = false) const;
    bool Honours(const ENetAddress& caller, std::uint32_t number, std::uint64_t now, bool triesAgain = false) const;

private:
    std::uint32_t NumberFor(const ENetAddress& caller, std::uint64_t period, bool triesAgain) const;

    std::array<std::uint64_t, 2> key_;
};

}  // namespace host
