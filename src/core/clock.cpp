#include "core/clock.h"

#include "host/clock/clock.h"

namespace {

constexpr std::uint32_t kMicrosecondsPerTick = 156;
constexpr float kFramesPerMicrosecond = 0.000025f;
constexpr float kLongestFrameStep = 25;

std::uint32_t FrameStart = 0;

}  // namespace

std::uint32_t GetMicroseconds() { return static_cast<std::uint32_t>(host::Microseconds()); }

void StartFrameClock() { FrameStart = GetMicroseconds(); }

void UpdateFrameClock() {
    const std::uint32_t elapsed = GetMicroseconds() - FrameStart;
    TickCount = AddTicks(TickCount, static_cast<std::int32_t>(elapsed / kMicrosecondsPerTick));
    FrameStep = static_cast<float>(elapsed) * kFramesPerMicrosecond;
    if (FrameStep > kLongestFrameStep) FrameStep = 1;
    StartFrameClock();
}
