#pragma once

#include <cstdint>

namespace host {

// Monotonic time since some fixed moment. The scripted host simulates it.
std::uint64_t Microseconds();

void SleepMicroseconds(std::uint64_t duration);

inline void SleepMilliseconds(std::uint32_t duration) { SleepMicroseconds(std::uint64_t{duration} * 1000); }

// Ends a turn of the main loop: returns one turn after the previous call did, or at once if that moment has passed.
void WaitForNextTurn();

inline constexpr int kTurnsPerSecond = 60;
inline constexpr std::uint64_t kTurnMicroseconds = (1'000'000 + kTurnsPerSecond - 1) / kTurnsPerSecond;

}  // namespace host
