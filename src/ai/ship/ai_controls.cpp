#include "ai/ship/ai_controls.h"

#include "core/clock.h"

namespace {

// The computer charges a weapon four times as fast as a held key does.
constexpr float kHoldGainPerFrame = 4 * kTicksPerFrame;

}  // namespace

void AIShipControls::PressSecondary() {
    if (secondary_ == 0) secondary_ = kJustPressed;
}

float AIShipControls::FireSecondary() {
    return std::exchange(secondary_, secondary_ >= kJustPressed ? secondary_ + kHoldGainPerFrame * FrameStep : 0);
}
