#include "host/input/input.h"

namespace host {

void InputCollector::SetKey(Key key, bool down) {
    const auto code = static_cast<std::size_t>(key);
    down_[code] = down;
    if (down) frame_.keys.set(code);
}

void InputCollector::MoveMouse(int x, int y) {
    frame_.mouseX += x;
    frame_.mouseY += y;
}

void InputCollector::SetButton(MouseButton button, bool down) { frame_.buttons[static_cast<int>(button)] = down; }

void InputCollector::Clear() { *this = {}; }

bool InputCollector::IsDown(Key key) const { return down_[static_cast<std::size_t>(key)]; }

InputFrame InputCollector::Take() {
    InputFrame taken = frame_;
    taken.keys |= down_;
    frame_ = {.buttons = frame_.buttons};
    return taken;
}

}  // namespace host
