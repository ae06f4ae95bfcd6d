#pragma once

#include <array>
#include <cstdint>

#include "vehicles/ship/ship_signals.h"

// The bonuses that a ship has picked up in this frame, and the timed ones that are running. All are ShipEvent bits.
class ShipBonuses {
public:
    void Raise(std::uint32_t events) { raised_ |= events; }

    std::uint32_t Active() const { return active_; }
    bool Has(std::uint32_t bonus) const { return active_ & bonus; }

    // Passes the frame's events on, and starts and ends the timers. At most one timed bonus starts in a frame, and none
    // beside another pick-up; when one ends, all do.
    void Update(ShipSignals& signals, int slot);

    void Clear(int slot);

private:
    void StartTimer();
    void EndTimers(int slot);
    void Publish(int slot) const;

    std::uint32_t raised_ = 0;
    std::uint32_t active_ = 0;
    std::array<std::int32_t, 3> endTicks_{};
};
