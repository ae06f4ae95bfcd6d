#include "vehicles/ship/ship_signals.h"

void ShipSignals::PostEvents(std::uint32_t events) {
    ownEvents |= events;
    for (Destination& destination : destinations) destination.events |= events;
}

namespace {

// Enough for the states that a client sends over a slow line in the time that the news takes to reach it.
constexpr int kStatesBeforeAPlacementIsHeard = 120;

}  // namespace

void ShipSignals::PostFlags(std::uint32_t raised) { ReplaceFlags(raised, raised); }

void ShipSignals::PostPlacement(std::uint32_t flag) {
    PostFlags(flag);
    unheardPlacement = kStatesBeforeAPlacementIsHeard;
}

void ShipSignals::ReplaceFlags(std::uint32_t mask, std::uint32_t value) {
    const auto replace = [=](std::uint32_t& word) { word = (word & ~mask) | (value & mask); };
    replace(flags);
    for (Destination& destination : destinations) replace(destination.flags);
}
