#include "platform/input/input_binding.h"

#include <cmath>

#include "platform/input/input.h"

namespace {

constexpr float kDeadZone = 0.1f;
constexpr float kFullDeflection = 0.98f;

const host::JoystickState* Reading(int joystick) { return joystick == 0 && JoystickInfo ? &*JoystickInfo : nullptr; }

}  // namespace

float PJoystickAxis::Value() {
    const host::JoystickState* state = Reading(joystick_);
    const int index = static_cast<int>(axis_);
    if (!state || index >= state->axisCount) return 0;

    const auto [position, minimum, maximum] = state->axes[index];
    if (maximum <= minimum) return 0;

    const float value = 2.0f * (position - minimum) / (maximum - minimum) - 1;
    if (std::abs(value) < kDeadZone) return 0;
    return std::abs(value) > kFullDeflection ? std::copysign(1.0f, value) : value;
}

bool JoystickButtonState(int joystick, std::uint32_t code) {
    const host::JoystickState* state = Reading(joystick);
    if (!state) return false;

    constexpr int kQuarterTurn = 9000;
    switch (code) {
        case kHatForward: return state->hat == 0;
        case kHatRight: return state->hat == kQuarterTurn;
        case kHatBackward: return state->hat == 2 * kQuarterTurn;
        case kHatLeft: return state->hat == 3 * kQuarterTurn;
        default: return code < kHatForward && (state->buttons & code) != 0;
    }
}

float MouseAxisValue(int axis) {
    if (axis == 0) return MouseDeltaX;
    return axis == 1 ? MouseDeltaY : 0;
}
