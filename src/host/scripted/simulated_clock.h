#pragma once

#include <cstdint>

// The scripted host's time stands still except when the program sleeps, presents a picture or ends a turn of its loop.
namespace host::scripted {

// Lets simulated time pass. Does nothing on the real clock.
void AdvanceClock(std::uint64_t microseconds);

// Changes to the computer's own clock, so that several programs can play together. Call it before anything is timed.
void UseRealClock();

// Goes back to simulated time, which carries on from the computer's clock.
void UseSimulatedClock();

}  // namespace host::scripted
