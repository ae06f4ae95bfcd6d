#pragma once

#include <cstdint>

#include "core/maths/random.h"

// Draws from the shared sequence until its next draw is `value`. False if that does not come soon.
inline bool DrawUntilNext(std::uint16_t value) {
    LaggedFibonacci probe = RandomTable;
    for (int draws = 0; draws < 1 << 24; ++draws) {
        if (probe.Draw() == value) return true;
        RandomTable.Draw();
    }
    return false;
}
