// How players enter and leave a network game. A client that has loaded the world sends its name; the server answers
// with the name under which it entered and its id, and then tells everyone of every ship.
#pragma once

#include <cstdint>
#include <string_view>

// From a client: PlayerName and the character in PilotNumberText.
void SendPlayerName();

// From a server.
void SendOwnName(int playerId, std::string_view name);
void SendPlayerLeave(int slot);
// Tells a player who has not entered that every slot is taken, so that it leaves at once, and says so on the console.
// Callers who keep coming to a full game would fill the log, so the console hears of them once for each burst, which
// ends when nobody has been turned away for this long.
inline constexpr std::uint32_t kTurnedAwayQuietMicroseconds = 10'000'000;
void TurnAway(int playerId);
