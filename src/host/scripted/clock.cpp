#include "host/clock.h"

#include <algorithm>

#include "host/mixer.h"
#include "host/real_clock.h"
#include "host/scripted/simulated_clock.h"

namespace host {
namespace {

constexpr std::uint64_t kStartTime = 1'000'000;  // callers take a time stamp of 0 to mean "never"

bool useRealClock = false;
std::uint64_t now = kStartTime;
std::uint64_t turnStart = kStartTime;

std::uint64_t OutputFrames(std::uint64_t time) { return time * Mixer::kRate / 1'000'000; }

// With no audio device to draw on the mixer, it is time passing that makes sounds end.
void MoveTo(std::uint64_t simulatedTime) {
    const std::uint64_t time = useRealClock ? real_clock::Microseconds() : simulatedTime;
    TheMixer().Skip(OutputFrames(time) - OutputFrames(now));
    now = time;
}

}  // namespace

std::uint64_t Microseconds() { return useRealClock ? real_clock::Microseconds() : now; }

void SleepMicroseconds(std::uint64_t duration) {
    if (useRealClock) real_clock::SleepMicroseconds(duration);
    MoveTo(now + duration);
}

void WaitForNextTurn() {
    if (useRealClock) real_clock::WaitForNextTurn();
    MoveTo(std::max(now, turnStart + kTurnMicroseconds));
    turnStart = now;
}

void scripted::AdvanceClock(std::uint64_t microseconds) { MoveTo(now + microseconds); }

void scripted::UseRealClock() {
    useRealClock = true;
    now = real_clock::Microseconds();
}

}  // namespace host
