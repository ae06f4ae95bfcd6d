#include <SDL.h>

#include <algorithm>

#include "host/input/input.h"

namespace host {
namespace {

JoystickState::Axis AxisAt(Sint16 position) { return {position, SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX}; }

int HatAngle(bool up, bool right, bool down, bool left) {
    constexpr int kCentred = JoystickState::kHatCentred;
    constexpr int kAngles[3][3] = {{31500, 0, 4500}, {27000, kCentred, 9000}, {22500, 18000, 13500}};
    return kAngles[1 + down - up][1 + right - left];
}

// The fourth axis steers, so a pad's triggers must not count as axes: its right stick is Z and R.
JoystickState ReadPad(SDL_GameController* pad) {
    constexpr SDL_GameControllerAxis kAxes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                                SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_RIGHTX};
    constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                                     SDL_CONTROLLER_BUTTON_B,
                                                     SDL_CONTROLLER_BUTTON_X,
                                                     SDL_CONTROLLER_BUTTON_Y,
                                                     SDL_CONTROLLER_BUTTON_BACK,
                                                     SDL_CONTROLLER_BUTTON_START,
                                                     SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                     SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
    const auto isDown = [pad](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(pad, button) != 0;
    };

    JoystickState state;
    for (const auto axis : kAxes) state.axes[state.axisCount++] = AxisAt(SDL_GameControllerGetAxis(pad, axis));
    for (int bit = 0; const auto button : kButtons) state.buttons |= std::uint32_t{isDown(button)} << bit++;
    state.hat = HatAngle(isDown(SDL_CONTROLLER_BUTTON_DPAD_UP), isDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                         isDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN), isDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    return state;
}

JoystickState ReadStick(SDL_Joystick* stick) {
    constexpr int kMostButtons = 32;

    JoystickState state;
    state.axisCount = std::clamp(SDL_JoystickNumAxes(stick), 0, JoystickState::kMaxAxes);
    for (int axis = 0; axis < state.axisCount; ++axis) state.axes[axis] = AxisAt(SDL_JoystickGetAxis(stick, axis));
    for (int bit = 0; bit < std::min(SDL_JoystickNumButtons(stick), kMostButtons); ++bit) {
        state.buttons |= std::uint32_t{SDL_JoystickGetButton(stick, bit)} << bit;
    }
    if (SDL_JoystickNumHats(stick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(stick, 0);
        state.hat = HatAngle(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
    }
    return state;
}

}  // namespace

bool HasJoystickDriver() {
    return SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

std::optional<JoystickState> ReadJoystick() {
    if (!HasJoystickDriver() || SDL_NumJoysticks() < 1) return std::nullopt;

    // SDL keeps what it has opened until it is shut down, and gives a device that is plugged in again a new id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(0);
    if (SDL_IsGameController(0)) {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(id);
        if (!pad) pad = SDL_GameControllerOpen(0);
        if (pad) return ReadPad(pad);
    }
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    if (!stick) stick = SDL_JoystickOpen(0);
    if (!stick) return std::nullopt;
    return ReadStick(stick);
}

}  // namespace host
