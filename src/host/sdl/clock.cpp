#include "host/clock/clock.h"

#include "host/clock/real_clock.h"
#include "host/display/window.h"

namespace host {

std::uint64_t Microseconds() { return real_clock::Microseconds(); }

void SleepMicroseconds(std::uint64_t duration) {
    // Fades sleep for seconds in all without returning to the loop, and a desktop takes a deaf window for a hung one.
    MainWindow().Pump();
    real_clock::SleepMicroseconds(duration);
}

void WaitForNextTurn() { real_clock::WaitForNextTurn(); }

}  // namespace host
