// This computer's part in the game. Whoever is not a client decides damage, stores, deaths and placement.
#pragma once

enum class NetRole { kSingle = 1, kClient, kServer, kDedicatedServer };

// It keeps its value after a network game, until the next game starts.
inline NetRole NetState = NetRole::kSingle;

// On a client, the transport's id of the player who sent the world.
inline int ServerPlayerId = 0;

inline bool IsNetworkGame() { return NetState != NetRole::kSingle; }
inline bool IsClient() { return NetState == NetRole::kClient; }
inline bool IsServer() { return NetState == NetRole::kServer || NetState == NetRole::kDedicatedServer; }

// Whether a message that only a server may send is to be believed.
inline bool IsFromServer(int sender) { return IsClient() && sender == ServerPlayerId; }
