// The console's way to the tuning values: choose one, choose its element, then set or read it.

#include <algorithm>

#include "core/console/command.h"
#include "vehicles/tuning/profile.h"
#include "vehicles/tuning/tuning.h"
#include "vehicles/tuning/tuning_values.h"

namespace {

// The state of tuning by keyboard or joystick. No control moves the value, and no tuning value follows it.
struct {
    float lowerLimit = 0;
    float upperLimit = 0;
    float step = 0;
    bool on = false;
    float value = 0;
} LiveTuning;

void Select(int& selector, const String& argument, int count, std::string_view refusal) {
    selector = argument.ToInt();
    if (selector >= 0 && selector < count) return;
    selector = 0;
    ConsoleOut << refusal;
}

void ChooseValue(const StringArray& arguments) {
    if (!arguments.IsEmpty()) {
        TuningSelection.value = arguments[0].ToInt();
        return;
    }
    ConsoleOut << "Choose a value:\n\n";
    ListTuningValues();
}

void ChooseVehicle(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << "Choose a vehicle:\n\n-0.Big truck.\n-1.Medium.\n-2.Handy.\n-3.Fast.\n"
                   << "Current type : " << TuningSelection.vehicleType << ".\n";
    } else {
        Select(TuningSelection.vehicleType, arguments[0], kVehicleTypeCount, "Unknown vehicle.\n");
    }
}

void ChooseBooster(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << "Choose a booster.\n\n-0.Front left.\n-1.Front right.\n-2.Back right.\n-3.Back left.\n";
    } else {
        Select(TuningSelection.booster, arguments[0], kBoosterCount, "Unknown booster.\n");
    }
}

void ChooseAxis(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << "Choose an axis.\n\n-0.X.\n-1.Y.\n-2.Z.\n";
    } else {
        Select(TuningSelection.axis, arguments[0], kAxisCount, "Unknown axis (too much dimension in this world).\n");
    }
}

void SetValue(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << "Enter a value please\n";
    } else {
        SetTuningValue(arguments[0], TuningSelection.value);
    }
}

void PrintValue(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        const String text = GetTuningValue(TuningSelection.value);
        ConsoleOut << "Current value is : " << text << "\n";
    } else {
        ConsoleOut << "No parameters required ... \nmaybe use set instead or get ;-) ... \n";
    }
}

bool ReadReal(const StringArray& arguments, float& target, std::string_view prompt) {
    if (arguments.IsEmpty()) {
        ConsoleOut << prompt;
        return false;
    }
    target = static_cast<float>(ParseReal(arguments[0]));
    return true;
}

void KeepAboveLowerLimit() { LiveTuning.value = std::max(LiveTuning.value, LiveTuning.lowerLimit); }
void KeepBelowUpperLimit() { LiveTuning.value = std::min(LiveTuning.value, LiveTuning.upperLimit); }

void SetUpperLimit(const StringArray& arguments) {
    if (ReadReal(arguments, LiveTuning.upperLimit, "Enter an upper limit please\n")) KeepBelowUpperLimit();
}

void SetLowerLimit(const StringArray& arguments) {
    if (ReadReal(arguments, LiveTuning.lowerLimit, "Enter a lower limit please\n")) KeepAboveLowerLimit();
}

void SetStep(const StringArray& arguments) { ReadReal(arguments, LiveTuning.step, "Enter a step please\n"); }

void ToggleTuning(const StringArray& arguments) {
    if (!arguments.IsEmpty()) {
        ConsoleOut << "No parameters required.\n";
        return;
    }
    LiveTuning.on = !LiveTuning.on;
    ConsoleOut << (LiveTuning.on ? "Tuning on.\n" : "Tuning off.\n");
    if (!LiveTuning.on) return;
    KeepAboveLowerLimit();
    KeepBelowUpperLimit();
}

const PCommand kSave{"cfg_save", "Save configuration file", [](const StringArray&) { SaveTuningProfile(); }};
const PCommand kLoad{"cfg_load", "Load configuration file", [](const StringArray&) { LoadTuningProfile(); }};
const PCommand kShip{"cfg_ship", "Choose a ship to configure", ChooseVehicle};
const PCommand kBooster{"cfg_booster", "Choose a booster to configure", ChooseBooster};
const PCommand kAxis{"cfg_axis", "Choose an axis to configure", ChooseAxis};
const PCommand kSet{"cfg_set", "Set a value", SetValue};
const PCommand kMax{"cfg_max", "Set a maximum for the tuned value", SetUpperLimit};
const PCommand kMin{"cfg_min", "Set a minimum for the tuned value", SetLowerLimit};
const PCommand kStep{"cfg_step", "Set a step for the tuned value", SetStep};
const PCommand kTune{"cfg_tune", "Toggle tuning a value via the keyboard/joystick", ToggleTuning};
const PCommand kGet{"cfg_get", "Get a value", PrintValue};
const PCommand kChoose{"cfg", "Choose a value to configure", ChooseValue};

}  // namespace
