#include "host/clock.h"

#include <algorithm>

#include "host/real_clock.h"
#include "host/scripted/simulated_clock.h"

namespace host {
namespace {

constexpr std::uint64_t kStartTime = 1'000'000;  // callers take a time stamp of 0 to mean "never"

bool useRealClock = false;
std::uint64_t now = kStartTime;
std::uint64_t turnStart = kStartTime;

}  // namespace

std::uint64_t Microseconds() { return useRealClock ? real_clock::Microseconds() : now; }

void SleepMicroseconds(std::uint64_t duration) {
    if (useRealClock) real_clock::SleepMicroseconds(duration);
    now += duration;
}

void WaitForNextTurn() {
    if (useRealClock) real_clock::WaitForNextTurn();
    now = std::max(now, turnStart + kTurnMicroseconds);
    turnStart = now;
}

void scripted::AdvanceClock(std::uint64_t microseconds) { now += microseconds; }

void scripted::UseRealClock() { useRealClock = true; }

}  // namespace host
