#pragma once

#include <cstdint>

// Game time is counted in ticks, and all motion is laid out for a frame of 40 ms.
inline constexpr int kTicksPerFrame = 256;
inline constexpr int kTicksPerSecond = 6400;

inline std::int32_t TickCount = 0;  // wraps: compare ticks through TicksSince
inline float FrameStep = 0;         // the last frame's length in frames of 40 ms; may be 0

constexpr std::int32_t TickDifference(std::int32_t later, std::int32_t earlier) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}
constexpr std::int32_t AddTicks(std::int32_t tick, std::int32_t ticks) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) + static_cast<std::uint32_t>(ticks));
}
inline std::int32_t TicksSince(std::int32_t tick) { return TickDifference(TickCount, tick); }

// The low 32 bits of the host's clock. They wrap after 71 minutes, so use only differences.
std::uint32_t GetMicroseconds();

// Begins a frame now, so that the time since the last one (a pause, a load) never reaches the game.
void StartFrameClock();

// Ends a frame and begins the next: advances TickCount and sets FrameStep.
void UpdateFrameClock();
