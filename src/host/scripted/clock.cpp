#include "host/clock/clock.h"

#include <algorithm>

#include "host/audio/mixer.h"
#include "host/clock/real_clock.h"
#include "host/scripted/simulated_clock.h"

namespace host {
namespace {

constexpr std::uint64_t kStartTime = 1'000'000;  // callers take a time stamp of 0 to mean "never"

bool OnRealClock = false;
std::uint64_t Now = kStartTime;
std::uint64_t TurnStart = kStartTime;

std::uint64_t OutputFrames(std::uint64_t time) { return time * Mixer::kRate / 1'000'000; }

// With no audio device to draw on the mixer, it is time passing that makes sounds end.
void MoveTo(std::uint64_t simulatedTime) {
    const std::uint64_t time = OnRealClock ? real_clock::Microseconds() : simulatedTime;
    TheMixer().Skip(OutputFrames(time) - OutputFrames(Now));
    Now = time;
}

}  // namespace

std::uint64_t Microseconds() { return OnRealClock ? real_clock::Microseconds() : Now; }

void SleepMicroseconds(std::uint64_t duration) {
    if (OnRealClock) real_clock::SleepMicroseconds(duration);
    MoveTo(Now + duration);
}

void WaitForNextTurn() {
    if (OnRealClock) real_clock::WaitForNextTurn();
    MoveTo(std::max(Now, TurnStart + kTurnMicroseconds));
    TurnStart = Now;
}

void scripted::AdvanceClock(std::uint64_t microseconds) { MoveTo(Now + microseconds); }

void scripted::UseRealClock() {
    OnRealClock = true;
    Now = real_clock::Microseconds();
}

void scripted::UseSimulatedClock() {
    MoveTo(Now);  // catches up with the computer's clock
    OnRealClock = false;
    TurnStart = Now;
}

}  // namespace host
