#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "host/input/keys.h"

namespace host {

enum class MouseButton { kLeft, kRight, kMiddle };
inline constexpr int kMouseButtonCount = 3;

// Keyboard and mouse between one poll and the next.
struct InputFrame {
    std::bitset<kKeyCount> keys;  // down now, or pressed since the last poll
    int mouseX = 0;               // movement, positive to the right
    int mouseY = 0;               // and downwards
    std::array<bool, kMouseButtonCount> buttons{};
};

// Gathers what the keyboard and the mouse do until the game asks.
class InputCollector {
public:
    void SetKey(Key key, bool down);
    void MoveMouse(int x, int y);
    void SetButton(MouseButton button, bool down);

    // Lets go of everything: releases that happen out of focus are never reported.
    void Clear();

    bool IsDown(Key key) const;
    InputFrame Take();

private:
    std::bitset<kKeyCount> down_;
    InputFrame frame_;
};

struct JoystickState {
    static constexpr int kMaxAxes = 6;
    static constexpr int kHatCentred = 0xFFFF;

    struct Axis {
        int position = 0;
        int minimum = 0;
        int maximum = 0;
    };

    int axisCount = 0;
    std::array<Axis, kMaxAxes> axes{};  // X, Y, Z, R, U, V
    std::uint32_t buttons = 0;
    int hat = kHatCentred;  // hundredths of a degree, clockwise from forward
};

bool HasJoystickDriver();

// The first joystick, or nothing when none is plugged in.
std::optional<JoystickState> ReadJoystick();

}  // namespace host
