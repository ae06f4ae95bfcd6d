// How players enter and leave a network game. A client that has loaded the world sends its name; the server answers
// with the name under which it entered and its id, and then tells everyone of every ship.
#pragma once

#include <string_view>

// From a client: PlayerName and the character in PilotNumberText.
void SendPlayerName();

// From a server.
void SendOwnName(int playerId, std::string_view name);
void SendPlayerLeave(int slot);
