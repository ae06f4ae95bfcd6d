#pragma once

#include <array>
#include <bitset>
#include <optional>

#include "host/input/input.h"

using host::Key;
using host::MouseButton;

// What the last PollInput found. A key that was pressed and released between two polls is down for one frame.
inline std::bitset<host::kKeyCount> KeyState;
inline float MouseDeltaX = 0;
inline float MouseDeltaY = 0;
inline std::array<bool, host::kMouseButtonCount> MouseButtons{};
inline std::optional<host::JoystickState> JoystickInfo;  // nothing when it is absent or could not be read

// Set by CheckJoystick. While it is clear the joystick is not polled.
inline bool JoystickPresent = false;

// Keyboard and mouse are polled only between these two calls.
void InputInit();
void InputShutdown();

// Looks for the joystick and reports on the console. Only joystick 0 is ever read.
void CheckJoystick(int joystick);
int JoystickAxisCount(int joystick);

// Once a frame, before the controls are evaluated.
void PollInput();

inline bool IsKeyDown(Key key) { return KeyState[static_cast<std::size_t>(key)]; }
inline bool IsMouseButtonDown(MouseButton button) { return MouseButtons[static_cast<std::size_t>(button)]; }

// Asks the keyboard itself, so it also works while loading, when nothing polls. For Ctrl at start-up see
// host::IsCtrlHeldAtStartUp.
bool IsKeyHeldNow(Key key);
