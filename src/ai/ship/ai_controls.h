#pragma once

#include <utility>

#include "vehicles/controls/ship_controls.h"

// The controls of a computer pilot. All but the turn are used up when the ship reads them, so a pilot that stops
// giving orders lets go of them.
class AIShipControls final : public ShipControls {
public:
    void SetThrust(float thrust) { thrust_ = thrust; }
    void SetStrafe(float strafe) { strafe_ = strafe; }
    void SetTurn(float turn) { turn_ = turn; }
    void SetCombo(ComboMove combo) { combo_ = combo; }

    // A press in the next frame and a release in the one after.
    void TapPrimary() { primary_ = kJustPressed; }

    void PressSecondary();
    void ReleaseSecondary() { secondary_ = kJustReleased; }

    float Thrust() override { return std::exchange(thrust_, 0); }
    float Strafe() override { return std::exchange(strafe_, 0); }
    float Turn() override { return turn_; }
    float FirePrimary() override { return std::exchange(primary_, primary_ == kJustPressed ? kJustReleased : 0); }
    float FireSecondary() override;
    ComboMove Combo() override { return std::exchange(combo_, ComboMove::kNone); }

private:
    static constexpr float kJustPressed = 1;

    float thrust_ = 0;
    float strafe_ = 0;
    float turn_ = 0;
    float primary_ = 0;
    float secondary_ = 0;
    ComboMove combo_ = ComboMove::kNone;
};
