// What has happened to a ship that other computers have yet to hear of. The bits are those of the state messages.
#pragma once

#include <array>
#include <cstdint>

#include "vehicles/ship/slots.h"

// A bonus's value type is also the event that it raises in the ship that takes it.
namespace ShipEvent {

inline constexpr std::uint32_t kSuperShield = 1u << 0;
inline constexpr std::uint32_t kRadarJam = 1u << 1;
inline constexpr std::uint32_t kTripleDamage = 1u << 2;
inline constexpr std::uint32_t kShield = 1u << 4;
inline constexpr std::uint32_t kFuel = 1u << 5;
inline constexpr std::uint32_t kSecondaryAmmo = 1u << 7;
inline constexpr std::uint32_t kUpgrade = 1u << 8;
inline constexpr std::uint32_t kPrimaryAmmo = 1u << 9;
inline constexpr std::uint32_t kPickUps = 0x3FF;  // a client acts on these only

inline constexpr std::uint32_t kAtAmmoBase = 1u << 19;
inline constexpr std::uint32_t kAtShieldBase = 1u << 22;
inline constexpr std::uint32_t kAtFuelBase = 1u << 24;

}  // namespace ShipEvent

namespace ShipFlag {

inline constexpr std::uint32_t kRespawned = 1u << 25;  // on a client: the dead ship asks for it
inline constexpr std::uint32_t kBoosted = 1u << 26;
inline constexpr std::uint32_t kTeleported = 1u << 27;
inline constexpr std::uint32_t kFiresSecondary = 1u << 28;
inline constexpr std::uint32_t kFiresPrimary = 1u << 29;

inline constexpr std::uint32_t kPlaced = kRespawned | kTeleported;
inline constexpr std::uint32_t kFiring = kFiresPrimary | kFiresSecondary;
inline constexpr std::uint32_t kPiloting = kBoosted | kFiring;
inline constexpr std::uint32_t kHappened = kPlaced | kBoosted;  // news, unlike the fire requests, which stand
inline constexpr std::uint32_t kHeardNews = 0xFF;               // in a client's state: the number of the news it took

}  // namespace ShipFlag

struct ShipSignals {
    // What waits to be told to the player in one slot.
    struct Destination {
        std::uint32_t events = 0;
        std::uint32_t flags = 0;
        std::uint32_t told = 0;  // the events and kHappened flags on their way, told until they must have been heard
    };

    // For the ship's own pilot and for everyone else.
    void PostEvents(std::uint32_t events);
    void PostFlags(std::uint32_t raised);
    // Posts kTeleported or kRespawned, and holds back the client's word on where its ship is until it has heard.
    void PostPlacement(std::uint32_t flag);

    // Sets the bits of `mask` to those of `value`, for everyone.
    void ReplaceFlags(std::uint32_t mask, std::uint32_t value);

    std::uint32_t flags = 0;      // the ship's state flags
    std::uint32_t ownEvents = 0;  // since the last news to the ship's own pilot
    std::uint32_t ownTold = 0;    // as Destination::told, for the ship's own pilot
    // News goes to a client under a number, in every state, until the client says that it has taken that number.
    std::uint8_t toldNews = 0;   // on a server: the number of the news on its way to the ship's own client
    std::uint8_t heardNews = 0;  // the number of the last news that the ship's own pilot took, as it says
    int unheardPlacement = 0;    // on a server: how many more of its client's states may yet speak of the old place
    std::array<Destination, kSlotCount> destinations{};
};
