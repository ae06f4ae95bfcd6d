#include "host/clock/real_clock.h"

#include <chrono>
#include <thread>

#include "host/clock/clock.h"

namespace host::real_clock {

std::uint64_t Microseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

void SleepMicroseconds(std::uint64_t duration) { std::this_thread::sleep_for(std::chrono::microseconds(duration)); }

void WaitForNextTurn() {
    // Counting from the deadline, not from waking, keeps oversleeping from lowering the rate.
    static std::uint64_t deadline = 0;
    deadline += kTurnMicroseconds;
    const std::uint64_t now = Microseconds();
    if (now < deadline) {
        SleepMicroseconds(deadline - now);
    } else {
        deadline = now;
    }
}

}  // namespace host::real_clock
