#include "match/match_state.h"

#include "core/clock.h"

namespace {

std::int32_t PausedTickCount = 0;

}  // namespace

void PauseGameClock(bool pause) {
    if (pause && !Paused) PausedTickCount = TickCount;
    if (!pause && Paused) TickCount = PausedTickCount;
    Paused = pause;
}
