#pragma once

#include <cstdint>

// The computer's own clock, whichever form of the host is linked. The engine uses host/clock/clock.h instead.
namespace host::real_clock {

std::uint64_t Microseconds();
void SleepMicroseconds(std::uint64_t duration);
void WaitForNextTurn();

}  // namespace host::real_clock
