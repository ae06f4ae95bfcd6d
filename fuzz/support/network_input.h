// Network packets for a running game, delivered through the transport's own receive path as if they had arrived.
#pragma once

#include <cstdint>
#include <span>

#include "host/net/session.h"
#include "match/net_state.h"

// Makes the running game a network game in that role, if it is not one still, with this process's stand-in for the
// network under it. The other side is the player whose id FirstPeer gives (the server, for a client) and another client
// of the id kSecondPeer.
void EnsureNetworkGame(NetRole role);

inline constexpr host::PlayerId kSecondPeer = 3;
host::PlayerId FirstPeer(NetRole role);

// An input is a run of records, each a byte that says what happens, a 16-bit length and that many bytes:
//     0: a message from the first peer, a type and its payload, cut into fragments as the peer's transport would
//     1: the same from the second peer
//     2: a packet from the first peer as it arrives, with the transport's header
//     3: the same from the second peer
//     4: the second peer leaves (the bytes are ignored)
//     5: the second peer joins again
// The game plays a few turns after them. What it sends goes nowhere. Messages that would quit the game, which any
// player may send, are left out.
void DeliverInput(std::span<const std::uint8_t> input);
