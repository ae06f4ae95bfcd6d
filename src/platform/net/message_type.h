#pragma once

#include <cstdint>

// The first word of every network message. Peers rely on these numbers, so the types that nothing sends or acts on
// keep theirs.
enum class MessageType : std::uint32_t {
    kSpawnShockwave = 0,
    kSpawnElectricWave = 1,
    kSpawnDebris = 2,
    kSpawnExplosion = 3,
    kSpawnPyroEmitter = 4,
    kControls = 5,  // ignored
    kRemoteObjectMask = 6,
    kQuitGame = 7,
    kCamera = 8,  // ignored
    kEnterWorld = 9,
    kPlayerLeave = 10,
    kPlayerState = 11,  // from the server
    kShipState = 12,    // from a client
    kKill = 13,
    // 14 is ignored
    kPlayerName = 15,  // a client's pilot and name
    kOwnName = 16,     // the name under which the server entered the receiver
    // 17 is ignored
    kPlayerEnter = 18,
    kOwnPlayerId = 19,
    kResourceManagement = 20,
    kResourceUpdate = 21,
    kGameFull = 22,  // to a client for whom no slot is left
};

inline constexpr std::uint32_t kMessageTypeCount = 23;

// A computer in the session. Real ones are positive.
using NetPlayerId = std::int32_t;

// As a target: everyone but the sender.
inline constexpr NetPlayerId kAllPlayers = 0;
