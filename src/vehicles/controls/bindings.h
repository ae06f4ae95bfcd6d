// The nodes from which controls build their graph of keys, buttons and axes. A node borrows its children, and may be
// the child of several.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_binding.h"

using BindingList = std::vector<InputBinding*>;

// Something that is on or off. Its value is a hold value; asking IsActive does not advance that.
class DigitalBinding : public InputBinding {
public:
    float Value() final;
    bool IsActive() override = 0;

private:
    std::optional<std::int32_t> pressTick_;
};

class KeyBinding final : public DigitalBinding {
public:
    explicit KeyBinding(Key key) : key_(key) {}
    bool IsActive() override { return IsKeyDown(key_); }

private:
    Key key_;
};

class MouseButtonBinding final : public DigitalBinding {
public:
    explicit MouseButtonBinding(MouseButton button) : button_(button) {}
    bool IsActive() override { return IsMouseButtonDown(button_); }

private:
    MouseButton button_;
};

// `code` is a mask of buttons or one direction of the hat.
class JoystickButtonBinding final : public DigitalBinding {
public:
    JoystickButtonBinding(int joystick, std::uint32_t code) : joystick_(joystick), code_(code) {}
    bool IsActive() override { return JoystickButtonState(joystick_, code_); }

private:
    int joystick_;
    std::uint32_t code_;
};

class AnyOfBinding final : public DigitalBinding {
public:
    explicit AnyOfBinding(BindingList children) : children_(std::move(children)) {}
    bool IsActive() override;

private:
    BindingList children_;
};

class AllOfBinding final : public DigitalBinding {
public:
    explicit AllOfBinding(BindingList children) : children_(std::move(children)) {}
    bool IsActive() override;

private:
    BindingList children_;
};

// The value that is paired with the first active child, or 0.
class MappedValueBinding final : public InputBinding {
public:
    using Mapping = std::vector<std::pair<InputBinding*, float>>;

    explicit MappedValueBinding(Mapping mapping) : mapping_(std::move(mapping)) {}
    float Value() override;

private:
    Mapping mapping_;
};

// Follows whichever child changed last, so that keys and a stick can share an axis. It needs at least one child.
class MostRecentBinding final : public InputBinding {
public:
    explicit MostRecentBinding(BindingList children) : children_(std::move(children)), current_(children_.front()) {}
    float Value() override;

private:
    BindingList children_;
    InputBinding* current_;
};

// The mouse's movement in this frame.
class MouseAxis final : public InputBinding {
public:
    explicit MouseAxis(int axis) : axis_(axis) {}
    float Value() override { return MouseAxisValue(axis_); }

private:
    int axis_;
};

inline MouseAxis MouseAxisX{0};
inline MouseAxis MouseAxisY{1};
