#include "vehicles/players/join_messages.h"

#include <algorithm>
#include <optional>

#include "core/clock.h"
#include "core/console/streams.h"
#include "match/game_flow.h"
#include "match/hud.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "platform/net/com_port.h"
#include "platform/net/remote_process.h"
#include "scene/render_object.h"
#include "vehicles/controls/human_controls.h"
#include "vehicles/players/roster.h"
#include "world/world.h"

namespace {

constexpr std::size_t kNameMessageSize = 260;
constexpr std::size_t kLongestName = 251;
constexpr std::size_t kOwnIdMessageSize = 44;

// No game gets near it, and it leaves room to count on.
constexpr int kFragLimit = 1 << 30;

std::optional<std::uint32_t> LastTurnedAwayAt;  // by GetMicroseconds

String NameFrom(ByteSpan characters) {
    const std::string_view text = AsText(characters);
    return text.substr(0, std::min(text.find('\0'), kLongestName));
}

// ---- The server's side

// The server's own ship and those that nobody steers go by the server's id.
NetPlayerId OwnerOf(const OShip& ship) {
    for (const OPlayer* player : PlayerList) {
        if (player == &ship && player->PlayerId() != kLocalPlayerId) return player->PlayerId();
    }
    return CurrentComPort ? CurrentComPort->LocalPlayerId() : kAllPlayers;
}

void SendOwnId(NetPlayerId playerId) {
    ByteWriter out;
    out.Int32(playerId);
    out.Zeros(kOwnIdMessageSize - out.Size());
    PRemoteProcess::Send(MessageType::kOwnPlayerId, out.Data(), playerId);
}

void SendPlayerEnter(const OShip& ship) {
    ByteWriter out;
    out.Int32(ship.Slot()).Int32(ship.PilotIndex() + 1).Int32(OwnerOf(ship));
    out.Vector(ship.Position()).Int32(SlotFrags[ship.Slot()]).Rotation(ship.Body().Orientation());
    PRemoteProcess::Send(MessageType::kPlayerEnter, out.Data());
}

void ReceivePlayerName(ByteSpan payload, NetPlayerId sender) {
    ByteReader in{payload};
    const int character = in.Int32();
    const ByteSpan name = in.Bytes(in.UInt32());
    if (!IsServer() || !in.Ok() || !IsCharacterNumber(character) || name.size() > kLongestName) return;

    OPlayer* player = FindPlayer(sender);
    if (!player) return;
    // Another may have taken the last slot since this player was sent the world.
    if (!player->HasEntered() && !HasFreeSlot()) return TurnAway(sender);
    if (!PlayerEntering(*player, NameFrom(name), character)) return;
    SendOwnId(sender);
    for (const OShip* ship : ShipsInArena()) SendPlayerEnter(*ship);
}

// ---- The client's side

void ReceiveOwnName(ByteSpan payload, NetPlayerId sender) {
    if (IsFromServer(sender)) PlayerName = NameFrom(payload);
}

void ReceiveOwnId(ByteSpan payload, NetPlayerId sender) {
    if (IsFromServer(sender) && payload.size() >= kOwnIdMessageSize) OwnPlayerId = ByteReader{payload}.Int32();
}

void TakeControl(OShip& ship) {
    LocalPlayerSlot = ship.Slot();
    ship.SetCamera(Game->CreateCameraman());
    ship.BorrowControls(ClientControls);
    ConsoleOut << "Hey! this is my ship !!!.\n";
}

// Every client hears of every ship whenever someone joins, so most of these name a slot that is taken.
void ReceivePlayerEnter(ByteSpan payload, NetPlayerId sender) {
    ByteReader in{payload};
    const int slot = in.Int32();
    const int character = in.Int32();
    const NetPlayerId owner = in.Int32();
    const Vec3 position = in.FiniteVec3();
    const int frags = in.Int32();
    const Quaternion orientation = in.FiniteQuaternion();
    if (!IsFromServer(sender) || !in.Ok() || !IsShipSlot(slot) || !IsCharacterNumber(character)) return;
    if (!CurrentWorld() || SessionPhase == Phase::kAwaitingWorld) return;

    // A client hears of no kills until it has entered, so a score from someone else's joining may be out of date.
    if (!ShipTable[slot] || !LocalShip()) SlotFrags[slot] = std::clamp(frags, 0, kFragLimit);
    SlotOwners[slot] = owner;
    if (ShipTable[slot]) return;

    OShip& ship = *new OShip;
    SeatShip(ship, slot);
    ship.BuildForCharacter(character);
    ship.Activate();
    ship.BodyPart()->Position() = position;
    ship.Body().SetOrientation(orientation);

    if (owner == OwnPlayerId && !LocalShip()) {
        TakeControl(ship);
    } else {
        ShowMessage("plyenter", LocalPlayerSlot, Pilots[ship.PilotIndex()].name);
    }
}

void ReceivePlayerLeave(ByteSpan payload, NetPlayerId sender) {
    ByteReader in{payload};
    const OShip* ship = ShipInSlot(in.Int32());
    if (!IsFromServer(sender) || !in.Ok() || !ship) return;
    ShowMessage("plyleave", LocalPlayerSlot, Pilots[ship->PilotIndex()].name);
    delete ship;
}

const PRemoteProcess kPlayerNameMessage{MessageType::kPlayerName, ReceivePlayerName};
const PRemoteProcess kOwnNameMessage{MessageType::kOwnName, ReceiveOwnName};
const PRemoteProcess kOwnIdMessage{MessageType::kOwnPlayerId, ReceiveOwnId};
const PRemoteProcess kPlayerEnterMessage{MessageType::kPlayerEnter, ReceivePlayerEnter};
const PRemoteProcess kPlayerLeaveMessage{MessageType::kPlayerLeave, ReceivePlayerLeave};

}  // namespace

void SendPlayerName() {
    ByteWriter out;
    out.Int32(PilotNumberText.ToInt()).Text(PlayerName.View().substr(0, kLongestName));
    out.Zeros(kNameMessageSize - out.Size());
    kPlayerNameMessage.Send(out.Data());
}

void SendOwnName(int playerId, std::string_view name) { kOwnNameMessage.Send(AsBytes(name), playerId); }

void SendPlayerLeave(int slot) { kPlayerLeaveMessage.Send(ByteWriter{}.Int32(slot).Data()); }

void TurnAway(int playerId) {
    const std::uint32_t now = GetMicroseconds();
    if (!LastTurnedAwayAt || now - *LastTurnedAwayAt > kTurnedAwayQuietMicroseconds) {
        ConsoleErr << "A player was turned away: the game is full.\n";
    }
    LastTurnedAwayAt = now;
    PRemoteProcess::Send(MessageType::kGameFull, {}, playerId);
}
