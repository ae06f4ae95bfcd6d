#pragma once

#include <cstdint>

// One source of a control value, read on demand from what the last PollInput found.
class InputBinding {
public:
    virtual ~InputBinding() = default;

    virtual float Value() = 0;
    virtual bool IsActive() { return Value() != 0; }

    // Kept by a composite that follows whichever of its children changed last.
    float lastValue = 0;
};

enum class JoystickAxis { kX, kY, kZ, kR, kU, kV };

// From -1 to 1, with a dead zone in the middle. 0 when the joystick or the axis is missing.
class PJoystickAxis final : public InputBinding {
public:
    PJoystickAxis(int joystick, JoystickAxis axis) : joystick_(joystick), axis_(axis) {}

    float Value() override;

private:
    int joystick_;
    JoystickAxis axis_;
};

inline constexpr std::uint32_t kHatForward = 0x10000001;
inline constexpr std::uint32_t kHatRight = 0x10000002;
inline constexpr std::uint32_t kHatBackward = 0x10000004;
inline constexpr std::uint32_t kHatLeft = 0x10000008;

// `code` is one direction of the hat, or a mask of buttons any of which may be down. False without a joystick.
bool JoystickButtonState(int joystick, std::uint32_t code);

// The mouse's movement in this frame: axis 0 is x and 1 is y.
float MouseAxisValue(int axis);
