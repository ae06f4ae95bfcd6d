#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes.h"
#include "platform/net/message_type.h"

// How far the acknowledged channel has got with one player, in both directions.
struct PComPlayerState {
    struct Pending {
        std::uint32_t sequence;
        std::uint32_t sentAt;  // by GetMicroseconds
        ByteBuffer message;
    };

    NetPlayerId player;
    std::uint32_t expected = 1;    // the next sequence number to come from the player
    std::vector<Pending> pending;  // sent to the player and not yet acknowledged
};
