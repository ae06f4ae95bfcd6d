#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/input/input.h"

// What a script or a test does in the player's place. The mouse is moved through MainWindow().Input(), and what the
// player would see is MainWindow().Shown().
namespace host::scripted {

void SetKey(Key key, bool down);
void Type(std::string_view text);

inline std::optional<JoystickState> Joystick;

// The text of the wait box that is showing, and of every one that has been shown.
inline std::optional<std::string> OpenWaitBox;
inline std::vector<std::string> WaitBoxesShown;

}  // namespace host::scripted
