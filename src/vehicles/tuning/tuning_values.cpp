#include "vehicles/tuning/tuning_values.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/console/streams.h"
#include "core/maths/bin_angle.h"
#include "scene/render_object.h"
#include "vehicles/ship/ship.h"
#include "vehicles/tuning/tuning_table.h"

namespace {

using namespace TuningElement;

bool IsBelow(int selector, int count) { return selector >= 0 && selector < count; }

float ToFloat(const String& text) { return static_cast<float>(ParseReal(text)); }

struct Reader {
    void operator()(std::monostate) const {}
    void operator()(Real real) const { *real.value = ToFloat(text); }
    void operator()(Vector vector) const {
        if (IsBelow(TuningSelection.axis, kAxisCount)) (*vector.value)[TuningSelection.axis] = ToFloat(text);
    }
    void operator()(Integer integer) const { *integer.value = ToInt(ParseReal(text)); }
    void operator()(Count count) const { *count.value = static_cast<int>(ToWrapped(ParseReal(text))); }
    void operator()(Angle angle) const { *angle.value = static_cast<std::uint16_t>(ToWrapped(ParseReal(text))); }
    void operator()(Switch on) const { *on.value = static_cast<std::uint8_t>(ToWrapped(ParseReal(text))); }
    void operator()(Rating rating) const {
        *rating.exact = text.ToInt();
        *rating.value = static_cast<float>(*rating.exact);
    }
    void operator()(Flag flag) const { *flag.value = static_cast<std::uint8_t>(text.ToInt()); }
    void operator()(Level level) const { *level.value = static_cast<float>(text.ToInt()); }
    void operator()(Cosine cosine) const { *cosine.value = Cos(text.ToInt()); }
    void operator()(Share share) const { *share.value = static_cast<float>(ParseReal(text) / 100); }

    const String& text;
};

// Shares and cosines are rounded, or they would creep down with every save and load.
struct Printer {
    String operator()(std::monostate) const { return {}; }
    String operator()(Real real) const { return Format("%e", *real.value); }
    String operator()(Vector vector) const {
        return IsBelow(TuningSelection.axis, kAxisCount) ? Format("%e", (*vector.value)[TuningSelection.axis])
                                                         : String{};
    }
    String operator()(Integer integer) const { return String::FromLong(*integer.value); }
    String operator()(Count count) const { return String::FromULong(*count.value); }
    String operator()(Angle angle) const { return Format("%e", static_cast<double>(*angle.value)); }
    String operator()(Switch on) const { return String::FromULong(*on.value); }
    String operator()(Rating rating) const { return String::FromLong(*rating.exact); }
    String operator()(Flag flag) const { return String::FromULong(*flag.value); }
    String operator()(Level level) const { return String::FromLong(ToInt(*level.value)); }
    String operator()(Cosine cosine) const { return Rounded(std::acos(double{*cosine.value}) * kUnitsPerRadian); }
    String operator()(Share share) const { return Rounded(*share.value * 100.0); }

    static String Rounded(double value) { return String::FromLong(ToInt(std::round(value))); }
};

struct Labeller {
    std::string_view operator()(Real) const { return "Rea"; }
    std::string_view operator()(Switch) const { return "Rea"; }
    std::string_view operator()(Vector) const { return "Vt3"; }
    std::string_view operator()(Angle) const { return "Ang"; }
    std::string_view operator()(Cosine) const { return "Ang"; }
    std::string_view operator()(Share) const { return "%"; }
    std::string_view operator()(auto) const { return "Int"; }
};

std::string_view LabelOf(const TuningValue& value) {
    if (value.scope == TuningScope::kCamera) return "Int";
    return value.label.empty() ? std::visit(Labeller{}, value.element) : value.label;
}

std::optional<TuningValue> FindValue(int number) {
    const std::vector<TuningValue> table = TuningTable(TuningSelection);
    const auto found = std::ranges::find(table, number, &TuningValue::number);
    if (found == table.end() || std::holds_alternative<std::monostate>(found->element)) return std::nullopt;
    return *found;
}

// The few values that the ship keeps a copy of, in its parts and its body. Each replaces only its own copy, since the
// ship sets some of the others itself, such as the friction of a wreck. The mounts' layouts come only from here.
void UpdateLiveShip(OShip& ship, int number) {
    const VehicleTuning& tuning = ship.Tuning();
    const int booster = IsBelow(TuningSelection.booster, kBoosterCount) ? TuningSelection.booster : 0;
    ShipBody& body = ship.Body();
    switch (number) {
        case 1: ship.Looks().Link(booster).Position() = tuning.boosters[booster].linkPosition; break;
        case 2: ship.Looks().Booster(booster).Position() = tuning.boosters[booster].position; break;
        case 3:
        case 104:
        case 204:
        case 5:
        case 6:
        case 107:
        case 207:
        case 8: ship.Weapons().ApplyTuning(); break;
        case 12: body.SetPointMass(booster, tuning.boosters[booster].mass); break;
        case 13: body.SetFriction(tuning.handling.friction); break;
        case 14:
        case 114:
        case 15:
        case 123:
        case 223:
        case 323: {
            HandlingTuning handling = tuning.handling;
            handling.friction = body.Friction();
            body.SetHandling(handling);
            break;
        }
        default: break;
    }
}

// Reports a selector that the value needs and that is out of range.
bool CheckSelection(const TuningValue& value) {
    const bool byType = value.scope == TuningScope::kVehicle || value.scope == TuningScope::kCamera;
    if (byType && !IsBelow(TuningSelection.vehicleType, kVehicleTypeCount)) {
        ConsoleErr << "No vehicle selected.\n";
        return false;
    }
    if (value.scope == TuningScope::kPilot && !IsPilotIndex(TuningSelection.pilot)) {
        ConsoleErr << "No character selected.\n";
        return false;
    }
    return true;
}

}  // namespace

void SetTuningValue(const String& text, int number) {
    if (number < 0) return;
    const std::optional<TuningValue> value = FindValue(number);
    if (!value) {
        ConsoleOut << "Unknown value.\n";
        return;
    }
    if (!CheckSelection(*value)) return;

    std::visit(Reader{text}, value->element);
    if (value->scope == TuningScope::kVehicle && LastShip && IndexOf(LastShip->Type()) == TuningSelection.vehicleType) {
        UpdateLiveShip(*LastShip, number);
    }
}

String GetTuningValue(int number) {
    const std::optional<TuningValue> value = FindValue(number == kNothingSelected ? TuningSelection.value : number);
    return value && CheckSelection(*value) ? std::visit(Printer{}, value->element) : String{};
}

void ListTuningValues() {
    for (const TuningValue& value : TuningTable(TuningSelection)) {
        ConsoleOut << Format("-%3d. (", value.number) << LabelOf(value) << ") " << value.description
                   << value.descriptionEnding << ".\n";
    }
}
