#include "vehicles/players/kills.h"

#include <algorithm>

#include "match/hud.h"
#include "match/net_state.h"
#include "platform/net/remote_process.h"
#include "vehicles/players/roster.h"

namespace {

// Only the server knows the players' names; a client calls them by their pilots'.
std::string_view NameOf(const OShip& ship) { return IsClient() ? Pilots[ship.PilotIndex()].name : ship.Name().View(); }

void ScoreKill(int attacker, const OShip& victim) {
    const OShip* killer = ShipInSlot(attacker);
    if (!killer) return;
    if (killer == &victim) {
        SlotFrags[attacker] = std::max(SlotFrags[attacker] - 1, 0);  // suicides run up no debt
        return;
    }
    ++SlotFrags[attacker];
    ShowMessage("plykill", LocalPlayerSlot, NameOf(*killer), NameOf(victim));
}

void ReceiveKill(ByteSpan payload, NetPlayerId sender) {
    ByteReader in{payload};
    const int attacker = in.Int32();
    const OShip* victim = ShipInSlot(in.Int32());
    if (IsFromServer(sender) && in.Ok() && victim) ScoreKill(attacker, *victim);
}

const PRemoteProcess kKillMessage{MessageType::kKill, ReceiveKill};

}  // namespace

void ReportKill(int attacker, const OShip& victim) {
    ScoreKill(attacker, victim);
    SendToEnteredClients(MessageType::kKill, ByteWriter{}.Int32(attacker).Int32(victim.Slot()).Data());
}
