// What stands between a pilot and a ship. A ship never reads a device.
#pragma once

#include "core/containers/list.h"

// The game session ticks every set of controls once a frame, after it has polled the input.
inline constinit PList ControlsList;

// Sequences of thrust: U is forward, D backward, and C before one means that it was held long.
enum class ComboMove {
    kNone,
    kUUUDU,
    kChargedDDUU,
    kChargedUUU,
    kDDDUD,
};

// A button's hold value on the first reading after it was let go.
inline constexpr float kJustReleased = -1;

// Axes run from -1 to 1. A button gives its hold value: the ticks for which it has been down plus 1, then
// kJustReleased once, then 0. Reading uses that single -1 up, so read each value once a frame.
// What a pilot does not have reads 0.
class ShipControls : public PListMember {
public:
    void Tick() override {}

    virtual float Thrust() { return 0; }  // positive forward
    virtual float Strafe() { return 0; }  // positive to the right
    virtual float Turn() { return 0; }    // positive to the right
    virtual float Throttle() { return 0; }

    virtual float FirstPersonView() { return 0; }
    virtual float ChaseView() { return 0; }
    virtual float FirePrimary() { return 0; }
    virtual float FireSecondary() { return 0; }

    virtual float Function1() { return 0; }  // help
    virtual float Function2() { return 0; }  // save
    virtual float Function3() { return 0; }  // music
    virtual float Pause() { return 0; }
    virtual float Quit() { return 0; }
    virtual float HorizontalSensitivity() { return 0; }
    virtual float VerticalSensitivity() { return 0; }
    virtual float MouseLookMode() { return 0; }

    virtual float Select() { return 0; }
    virtual float Back() { return 0; }

    // Advances the detector, so it too is asked once a frame.
    virtual ComboMove Combo() { return ComboMove::kNone; }
    virtual void ResetCombo() {}

protected:
    ShipControls() : PListMember(ControlsList) {}
};
