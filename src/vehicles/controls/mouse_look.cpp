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
std::string_view CycleMouseLook() {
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

struct SensitivityKeys {
    std::string_view low;
    std::string_view high;
    std::string_view normal;
};

constexpr SensitivityKeys kHorizontalKeys{"hsenslo", "hsenshi", "hsensno"};
constexpr SensitivityKeys kVerticalKeys{"vsenslo", "vsenshi", "vsensno"};

// Normal, low, high, and normal again. Returns the key of the text for the new setting.
std::string_view CycleSensitivity(float& sensitivity, const SensitivityKeys& keys) {
    if (sensitivity == kNormalSensitivity) {
        sensitivity = kLowSensitivity;
        return keys.low;
    }
    if (sensitivity == kLowSensitivity) {
        sensitivity = kHighSensitivity;
        return keys.high;
    }
    sensitivity = kNormalSensitivity;
    return keys.normal;
}

void ReadSettingKeys(ShipControls& controls) {
    if (controls.MouseLookMode() == kJustReleased) ShowMessage(CycleMouseLook(), LocalPlayerSlot);
    if (controls.HorizontalSensitivity() == kJustReleased) {
        ShowMessage(CycleSensitivity(HorizontalMouseSensitivity, kHorizontalKeys), LocalPlayerSlot);
    }
    if (controls.VerticalSensitivity() == kJustReleased) {
        ShowMessage(CycleSensitivity(VerticalMouseSensitivity, kVerticalKeys), LocalPlayerSlot);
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

const PCommand kMouseLook{"mlook", "mouse is driving vertical lock", Toggle(MouseLookSwitch)};
const PCommand kMouseInvert{"mouse_invert", "invert mouse y axis", Toggle(MouseInvertSwitch)};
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
