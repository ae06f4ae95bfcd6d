// The arena's eight places for ships. A ship's slot names it everywhere: in messages, as an attacker, in the scores.
#pragma once

#include <array>
#include <cstdint>

class OShip;
class PWorldObject;

inline constexpr int kSlotCount = 8;
inline constexpr int kNoSlot = -1;
inline constexpr int kNoLocalPlayer = 777;

// A ship's collision tag is this plus its slot.
inline constexpr int kFirstShipTag = 100;

// The table owns the ships: delete one to take it out. In a network game the last ship then moves into its slot, so
// keep no slot number from one frame to the next where that matters. A slot below PlayerCount can be empty.
inline std::array<OShip*, kSlotCount> ShipTable{};
inline int PlayerCount = 0;
inline int LocalPlayerSlot = kNoLocalPlayer;

// Frags in a network game, rounds won in single play.
inline std::array<int, kSlotCount> SlotFrags{};

// On a client, the transport's id of each ship's player as the server told it, 0 for none; the ships that nobody steers
// go by the server's.
inline std::array<int, kSlotCount> SlotOwners{};

// The timed bonuses of each slot's ship (ShipEvent bits), as of its last update.
inline std::array<std::uint32_t, kSlotCount> SlotBonusBits{};

constexpr bool IsShipSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

// Null for an empty slot and for any number that is no slot.
inline OShip* ShipInSlot(int slot) { return IsShipSlot(slot) ? ShipTable[slot] : nullptr; }
inline OShip* LocalShip() { return ShipInSlot(LocalPlayerSlot); }

// False for a number that is no slot, such as that of an attacker from the arena.
inline bool SlotHasBonus(int slot, std::uint32_t bonus) { return IsShipSlot(slot) && (SlotBonusBits[slot] & bonus); }

// The ship behind the other side of a contact, or null.
OShip* AsShip(PWorldObject& object);

// The ships that are in the arena now, in slot order: `for (OShip* ship : ShipsInArena())`.
class ShipsInArena {
public:
    ShipsInArena();
    OShip* const* begin() const { return ships_.data(); }
    OShip* const* end() const { return ships_.data() + count_; }

private:
    std::array<OShip*, kSlotCount> ships_{};
    int count_ = 0;
};

inline bool HasFreeSlot() { return PlayerCount < kSlotCount; }

// Hands a ship over to an empty slot, gives it its number and collision tag, and raises PlayerCount to cover it.
void SeatShip(OShip& ship, int slot);

// For the ship's destructor.
void UnseatShip(const OShip& ship);

// Deletes the ships, the last slot first, and clears all the tables and LocalPlayerSlot.
void DeleteAllShips();
