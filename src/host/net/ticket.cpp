#include "host/net/ticket.h"

#include <bit>
#include <cstring>
#include <random>

#include "host/net/endpoint.h"

namespace host {
namespace {

// A ticket of the period before the current one still holds, so each period lasts as long as a connect may take.
constexpr std::uint64_t kPeriodMicroseconds = Endpoint::kJoinMicroseconds;

// A keyed hash of two words (SipHash-2-4): the numbers of other addresses and times tell nothing of the key.
std::uint64_t KeyedHash(const std::array<std::uint64_t, 2>& key, std::uint64_t first, std::uint64_t second) {
    std::uint64_t v0 = key[0] ^ 0x736F6D6570736575, v1 = key[1] ^ 0x646F72616E646F6D;
    std::uint64_t v2 = key[0] ^ 0x6C7967656E657261, v3 = key[1] ^ 0x7465646279746573;
    const auto round = [&] {
        v0 += v1, v1 = std::rotl(v1, 13), v1 ^= v0, v0 = std::rotl(v0, 32);
        v2 += v3, v3 = std::rotl(v3, 16), v3 ^= v2;
        v0 += v3, v3 = std::rotl(v3, 21), v3 ^= v0;
        v2 += v1, v1 = std::rotl(v1, 17), v1 ^= v2, v2 = std::rotl(v2, 32);
    };
    constexpr std::uint64_t kLength = 16;
    for (const std::uint64_t word : {first, second, kLength << 56}) {
        v3 ^= word;
        round(), round();
        v0 ^= word;
    }
    v2 ^= 0xFF;
    round(), round(), round(), round();
    return v0 ^ v1 ^ v2 ^ v3;
}

}  // namespace

std::optional<Ticket> Ticket::Parse(std::span<const std::uint8_t> datagram, std::uint32_t tag) {
    Ticket ticket;
    if (datagram.size() != sizeof ticket) return std::nullopt;
    std::memcpy(&ticket, datagram.data(), sizeof ticket);
    if (ticket.mark != kMark || ticket.tag != tag) return std::nullopt;
    return ticket;
}

Ticket TicketQuestion(std::uint32_t tag, std::uint32_t givenUp) {
    return {.tag = tag, .word = std::random_device{}(), .number = givenUp};
}

void AskForTicket(ENetSocket socket, const ENetAddress& host, const Ticket& question) {
    // The library's buffer is not const.
    Ticket sent = question;
    const ENetBuffer buffer{&sent, sizeof sent};
    enet_socket_send(socket, &host, &buffer, 1);
}

TicketOffice::TicketOffice() {
    std::random_device random;
    for (std::uint64_t& word : key_) word = std::uint64_t{random()} << 32 | random();
}

std::uint32_t TicketOffice::Issue(const ENetAddress& caller, std::uint64_t now, bool triesAgain) const {
    return NumberFor(caller, now / kPeriodMicroseconds, triesAgain);
}

bool TicketOffice::Honours(const ENetAddress& caller, std::uint32_t number, std::uint64_t now, bool triesAgain) const {
    const std::uint64_t period = now / kPeriodMicroseconds;
    return number == NumberFor(caller, period, triesAgain) ||
           (period > 0 && number == NumberFor(caller, period - 1, triesAgain));
}

std::uint32_t TicketOffice::NumberFor(const ENetAddress& caller, std::uint64_t period, bool triesAgain) const {
    const std::uint64_t socket = std::uint64_t{triesAgain} << 48 | SocketKey(caller);
    return static_cast<std::uint32_t>(KeyedHash(key_, socket, period));
}

}  // namespace host
