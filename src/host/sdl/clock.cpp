#include "host/clock.h"

#include "host/real_clock.h"

namespace host {

std::uint64_t Microseconds() { return real_clock::Microseconds(); }

void SleepMicroseconds(std::uint64_t duration) { real_clock::SleepMicroseconds(duration); }

void WaitForNextTurn() { real_clock::WaitForNextTurn(); }

}  // namespace host
