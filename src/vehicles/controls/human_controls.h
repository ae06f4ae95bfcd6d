#pragma once

#include <memory>

#include "vehicles/controls/combo_detector.h"
#include "vehicles/controls/ship_controls.h"

// The keyboard, the mouse buttons and the first joystick, with the game's fixed bindings.
class HumanControls final : public ShipControls {
public:
    enum class Mode {
        kPilot,
        kFrontEnd,  // the second joystick button means Back as well
        kClient,    // a client's session owns these: they become the ClientControls, and answer the server every frame
    };

    explicit HumanControls(Mode mode);
    ~HumanControls() override;

    void Tick() override;

    float Thrust() override;
    float Strafe() override;
    float Turn() override;
    float Throttle() override;
    float FirstPersonView() override;
    float ChaseView() override;
    float FirePrimary() override;
    float FireSecondary() override;
    float Function1() override;
    float Function2() override;
    float Function3() override;
    float Pause() override;
    float Quit() override;
    float HorizontalSensitivity() override;
    float VerticalSensitivity() override;
    float MouseLookMode() override;
    float Select() override;
    float Back() override;
    ComboMove Combo() override;
    void ResetCombo() override;

private:
    class Bindings;

    Mode mode_;
    std::unique_ptr<Bindings> bindings_;
    ComboDetector combo_;
};

// The controls that a client's own ship borrows when it arrives. They must outlive that ship.
inline HumanControls* ClientControls = nullptr;
