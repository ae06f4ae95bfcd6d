#include "platform/input/input.h"

#include "core/console/streams.h"
#include "host/display/window.h"

namespace {

bool InputReady = false;

void Publish(const host::InputFrame& frame) {
    KeyState = frame.keys;
    MouseDeltaX = frame.mouseX;
    MouseDeltaY = frame.mouseY;
    MouseButtons = frame.buttons;
}

}  // namespace

void InputInit() {
    Publish({});
    InputReady = true;
}

void InputShutdown() {
    Publish({});
    InputReady = false;
}

void CheckJoystick(int joystick) {
    JoystickPresent = false;
    if (joystick != 0) {
        ConsoleOut << "Invalid joystick parameter.\n";
    } else if (!host::HasJoystickDriver()) {
        ConsoleOut << "No joystick drivers.\n";
    } else if (!host::ReadJoystick()) {
        ConsoleOut << "No joystick plugged.\n";
    } else {
        ConsoleOut << "Joystick present and active.\n";
        JoystickPresent = true;
    }
}

int JoystickAxisCount(int joystick) {
    const auto state = host::ReadJoystick();
    return joystick == 0 && state ? state->axisCount : 0;
}

void PollInput() {
    if (InputReady) Publish(host::MainWindow().Input().Take());
    JoystickInfo = JoystickPresent ? host::ReadJoystick() : std::nullopt;
}

bool IsKeyHeldNow(Key key) {
    host::MainWindow().Pump();
    return host::MainWindow().Input().IsDown(key);
}
