#include "vehicles/ship/ship_signals.h"

void ShipSignals::PostEvents(std::uint32_t events) {
    ownEvents |= events;
    for (Destination& destination : destinations) destination.events |= events;
}

void ShipSignals::PostFlags(std::uint32_t raised) { ReplaceFlags(raised, raised); }

void ShipSignals::ReplaceFlags(std::uint32_t mask, std::uint32_t value) {
    const auto replace = [=](std::uint32_t& word) { word = (word & ~mask) | (value & mask); };
    replace(flags);
    for (Destination& destination : destinations) replace(destination.flags);
}
