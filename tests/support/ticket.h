#pragma once

#include <enet/enet.h>

#include <array>
#include <cstdint>
#include <optional>

#include "host/clock/real_clock.h"
#include "host/net/ticket.h"

// A ticket for `tag` that came to `socket`, and where from.
struct ReceivedTicket {
    host::Ticket ticket;
    ENetAddress sender;
};

// The next ticket for `tag` that comes to `socket` before `end`, in microseconds; nothing if none does. Whatever else
// comes meanwhile is dropped.
inline std::optional<ReceivedTicket> NextTicket(ENetSocket socket, std::uint32_t tag, std::uint64_t end) {
    for (std::uint64_t now; (now = host::real_clock::Microseconds()) < end;) {
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        if (enet_socket_wait(socket, &condition, static_cast<enet_uint32>((end - now) / 1000 + 1)) != 0) break;
        if (condition != ENET_SOCKET_WAIT_RECEIVE) continue;
        std::array<std::uint8_t, sizeof(host::Ticket)> datagram;
        ENetBuffer buffer{datagram.data(), datagram.size()};
        ENetAddress sender{};
        if (enet_socket_receive(socket, &sender, &buffer, 1) != static_cast<int>(datagram.size())) continue;
        if (const auto ticket = host::Ticket::Parse(datagram, tag)) return ReceivedTicket{*ticket, sender};
    }
    return std::nullopt;
}

// What a caller on `socket` quotes in a connect to the host at `server`, as the game's client asks for it, quoting the
// number of its connect that the host gave up last, if any; nothing if no answer came within `milliseconds`. Nothing
// else may be received on the socket meanwhile.
inline std::optional<std::uint32_t> TicketFrom(ENetSocket socket, const ENetAddress& server, std::uint32_t tag,
                                               std::uint32_t milliseconds, std::uint32_t givenUp = 0) {
    const host::Ticket question = host::TicketQuestion(tag, givenUp);
    host::AskForTicket(socket, server, question);
    const std::uint64_t end = host::real_clock::Microseconds() + std::uint64_t{milliseconds} * 1000;
    while (const auto received = NextTicket(socket, tag, end)) {
        const bool fromServer = received->sender.host == server.host && received->sender.port == server.port;
        if (fromServer && received->ticket.word == question.word) return received->ticket.number;
    }
    return std::nullopt;
}
