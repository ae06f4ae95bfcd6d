#include "vehicles/controls/mouse_look.h"

#include <algorithm>
#include <cmath>

#include "core/console/command.h"
#include "match/hud.h"
#include "match/ship_camera.h"
#include "vehicles/controls/bindings.h"
#include "vehicles/controls/ship_controls.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr float kLowSensitivity = 100;
constexpr float kNormalSensitivity = 50;
constexpr float kHighSensitivity = 25;

constexpr float kTurnDivisor = 60;
constexpr float kPitchLimit = 1.2f;
constexpr int kLargestStep = 100;

// Off, on, inverted, and off again. Returns the key of the text for the new mode.
const char* CycleMouseLook() {
    if (!MouseLookSwitch) {
        MouseLookSwitch = true;
        MouseInvertSwitch = false;
        return "mselock";
    }
    if (!MouseInvertSwitch) {
        MouseInvertSwitch = true;
        return "mseilock";
    }
    MouseLookSwitch = false;
    return "nomse";
}

// Normal, low, high, and normal again. Returns the ending of the text's key.
const char* CycleSensitivity(float& sensitivity) {
    if (sensitivity == kNormalSensitivity) {
        sensitivity = kLowSensitivity;
        return "lo";
    }
    if (sensitivity == kLowSensitivity) {
        sensitivity = kHighSensitivity;
        return "hi";
    }
    sensitivity = kNormalSensitivity;
    return "no";
}

void ReadSettingKeys(ShipControls& controls) {
    if (controls.MouseLookMode() == kJustReleased) ShowMessage(CycleMouseLook(), LocalPlayerSlot);
    if (controls.HorizontalSensitivity() == kJustReleased) {
        ShowMessage(Format("hsens%s", CycleSensitivity(HorizontalMouseSensitivity)), LocalPlayerSlot);
    }
    if (controls.VerticalSensitivity() == kJustReleased) {
        ShowMessage(Format("vsens%s", CycleSensitivity(VerticalMouseSensitivity)), LocalPlayerSlot);
    }
}

void SetMouseStep(const StringArray& arguments) {
    if (arguments.IsEmpty()) return;
    const int step = arguments[0].ToInt();
    if (step >= 1 && step <= kLargestStep) {
        MouseStep = step;
    } else {
        ConsoleOut << "Not in a normal range.\n";
    }
}

const PCommand kMouseLook{"mlook", "mouse is driving vertical lock",
                          [](const StringArray&) { MouseLookSwitch = !MouseLookSwitch; }};
const PCommand kMouseInvert{"mouse_invert", "invert mouse y axis",
                            [](const StringArray&) { MouseInvertSwitch = !MouseInvertSwitch; }};
const PCommand kMouseStep{"mouse_step", "set mouse step", SetMouseStep};

}  // namespace

void SteerByMouse(OShip& ship, ShipControls& controls) {
    ReadSettingKeys(controls);

    const float halfTurns = std::trunc(MouseAxisX.Value()) / (HorizontalMouseSensitivity * kTurnDivisor) * MouseStep;
    ship.Body().SetHeadingTurn(ToBinAngle(halfTurns * kHalfTurn));

    ShipCamera* camera = ship.Camera();
    if (!camera) return;
    const float change = std::trunc(MouseAxisY.Value()) / VerticalMouseSensitivity;
    const float pitch = camera->PitchOffset() + (MouseInvertSwitch ? -change : change);
    camera->SetPitchOffset(MouseLookSwitch ? std::clamp(pitch, -kPitchLimit, kPitchLimit) : 0);
}
