#include "vehicles/ship/slots.h"

#include <algorithm>

#include "match/net_state.h"
#include "vehicles/players/join_messages.h"
#include "vehicles/ship/ship.h"

namespace {

// Everything that is kept by slot follows the ship, and its old place is cleared.
void MoveSlot(int from, int to) {
    const auto move = [from, to](auto& table) {
        table[to] = table[from];
        table[from] = {};
    };
    move(ShipTable);
    move(SlotFrags);
    move(SlotOwners);
    move(SlotBonusBits);
    for (OShip* ship : ShipsInArena()) move(ship->Signals().destinations);

    if (LocalPlayerSlot == from) LocalPlayerSlot = to;
    if (OShip* moved = ShipTable[to]) SeatShip(*moved, to);
}

}  // namespace

OShip* AsShip(PWorldObject& object) { return dynamic_cast<OShip*>(&object); }

ShipsInArena::ShipsInArena() {
    for (OShip* ship : ShipTable) {
        if (ship) ships_[count_++] = ship;
    }
}

void SeatShip(OShip& ship, int slot) {
    ShipTable[slot] = &ship;
    ship.slot_ = slot;
    ship.SetCollisionTag(kFirstShipTag + slot);
    PlayerCount = std::max(PlayerCount, slot + 1);
}

void UnseatShip(const OShip& ship) {
    const int slot = ship.Slot();
    if (ShipInSlot(slot) != &ship) return;
    if (ship.IsLocal()) LocalPlayerSlot = kNoLocalPlayer;
    ShipTable[slot] = nullptr;
    if (!IsNetworkGame() || PlayerCount == 0) return;

    // The clients close the gap in the same way, so that all agree on the slots.
    if (IsServer()) SendPlayerLeave(slot);
    MoveSlot(--PlayerCount, slot);
}

void DeleteAllShips() {
    for (int slot = kSlotCount - 1; slot >= 0; --slot) delete ShipTable[slot];
    SlotFrags = {};
    SlotOwners = {};
    SlotBonusBits = {};
    PlayerCount = 0;
    LocalPlayerSlot = kNoLocalPlayer;
}
