// The players of a game. A client has no such list: it knows the others only as ships in their slots.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/bytes.h"
#include "platform/net/message_type.h"
#include "vehicles/ship/ship.h"

inline constexpr int kLocalPlayerId = -1;
inline constexpr int kNoPlayerId = -1000;

// A ship with a network identity. It is listed from the moment its computer joins, and enters the arena once it has a
// name and a character. Delete it when the player leaves.
class OPlayer final : public OShip {
public:
    explicit OPlayer(int playerId);
    ~OPlayer() override;

    int PlayerId() const { return playerId_; }
    bool HasEntered() const { return entered_; }

    void Update() override;

    // A server answers each state that a client sends, and goes on once a second if the client falls silent.
    void RequestState() { stateRequested_ = true; }
    void AnswerIfDue();

    // A remote player who has not entered within kEnterMicroseconds of joining is sent away.
    static constexpr std::uint32_t kEnterMicroseconds = 10'000'000;
    bool IsLateToEnter() const;

private:
    friend bool PlayerEntering(OPlayer& player, String name, int character);

    int playerId_;
    bool entered_ = false;
    bool stateRequested_ = false;
    std::optional<std::int32_t> lastAnswerTick_;
    std::uint32_t listedAt_;  // by GetMicroseconds
};

// In the order of their joining. A player takes itself out when it is deleted.
inline std::vector<OPlayer*> PlayerList;

// On a client, the id by which the server knows it. The session resets it at its end.
inline int OwnPlayerId = kNoPlayerId;

// `playerId` is the transport's, or kLocalPlayerId.
OPlayer& AddPlayer(int playerId);
OPlayer* FindPlayer(int playerId);

// Whether the player of a transport's id plays in the arena: on a server it has entered, on a client the server has
// told of its ship.
bool HasEnteredGame(int playerId);

// Builds the player's ship, seats it in the next slot and places it; the local player's slot becomes LocalPlayerSlot.
// False, with nothing changed, for a player who has entered already or when all slots are taken.
bool PlayerEntering(OPlayer& player, String name, int character);

// For the end of a session, after DeleteAllShips: deletes those who never entered, and resets OwnPlayerId.
void DeleteAllPlayers();

// On a server: sends a message to each remote player who has entered.
void SendToEnteredClients(MessageType type, ByteSpan payload);

// On a server, once a frame: sends the states that are due, each followed by the mask of the remote objects, and ends
// the connections of those who are late to enter, so that a computer which never names its player holds no place.
void ResendPlayerStates();
