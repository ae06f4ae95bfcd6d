#include "vehicles/tuning/profile.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/console/streams.h"
#include "host/files/profile.h"
#include "host/system/system.h"
#include "match/match_state.h"
#include "vehicles/tuning/tuning.h"
#include "vehicles/tuning/tuning_table.h"
#include "vehicles/tuning/tuning_values.h"

namespace {

constexpr std::string_view kVehicleSections[kVehicleTypeCount] = {"BigTruck", "Medium", "Handy", "Fast"};
constexpr std::string_view kDifficultySections[kDifficultyCount] = {"Easy level", "Normal level", "Hard level"};
constexpr std::size_t kLongestValue = 199;

struct Entry {
    std::string_view section;
    std::string key;
    const TuningValue& value;
};

using Visitor = std::function<void(const Entry&)>;

// What stands before and after every key of a scope.
struct KeyAffixes {
    std::string prefix;
    std::string_view suffix;
};

// Visits a value's elements for each booster and axis that it has, with the selectors set for each.
void VisitElements(const TuningValue& value, std::string_view section, const KeyAffixes& affixes,
                   const Visitor& visit) {
    TuningSelectors& at = TuningSelection;
    const int boosters = value.key.find('#') != std::string_view::npos ? kBoosterCount : 1;
    const int axes = value.key.find('@') != std::string_view::npos ? kAxisCount : 1;
    for (at.booster = 0; at.booster < boosters; ++at.booster) {
        for (at.axis = 0; at.axis < axes; ++at.axis) {
            std::string key = affixes.prefix;
            key.append(value.key).append(affixes.suffix);
            std::ranges::replace(key, '#', static_cast<char>('1' + at.booster));
            std::ranges::replace(key, '@', static_cast<char>('x' + at.axis));
            visit({section, key, value});
        }
    }
}

void VisitScope(TuningScope scope, std::string_view section, const KeyAffixes& affixes, const Visitor& visit) {
    for (const TuningValue& value : TuningTable(TuningSelection)) {
        if (value.scope == scope && !value.key.empty()) VisitElements(value, section, affixes, visit);
    }
}

// The console's choice of type, booster and axis survives the walk.
void VisitEntries(const Visitor& visit) {
    TuningSelectors& at = TuningSelection;
    const TuningSelectors chosen = at;

    for (at.vehicleType = 0; at.vehicleType < kVehicleTypeCount; ++at.vehicleType) {
        const std::string_view name = kVehicleSections[at.vehicleType];
        VisitScope(TuningScope::kVehicle, name, {}, visit);
        VisitScope(TuningScope::kCamera, "Camera", {.suffix = name}, visit);
    }
    for (at.pilot = 0; at.pilot < kPilotCount; ++at.pilot) {
        VisitScope(TuningScope::kPilot, "Characters", {.prefix = std::string{Pilots[at.pilot].profileName} + '_'},
                   visit);
    }
    VisitScope(TuningScope::kShared, "Shared_data", {}, visit);
    for (int level = 0; level < kDifficultyCount; ++level) {
        at.difficulty = level;
        VisitScope(TuningScope::kDifficulty, kDifficultySections[level], {}, visit);
    }

    at.vehicleType = chosen.vehicleType;
    at.booster = chosen.booster;
    at.axis = chosen.axis;
}

std::string_view DefaultOf(const TuningValue& value) {
    if (value.scope != TuningScope::kPilot) return "0";
    if (value.key == "Max_Secondary_Level") return "3";
    return value.key == "Init_Secondary_Level" ? "1" : "100";
}

// A file that is there but cannot be read is not an empty profile: taking it for one would save zeros over it.
bool IsReadable(const host::Profile& profile, std::string_view untouched) {
    if (profile.WasRead()) return true;
    ConsoleErr << "Cannot read " << host::IniPath() << "; nothing is " << untouched << ".\n";
    return false;
}

}  // namespace

void LoadTuningProfile() {
    const host::Profile profile{host::IniPath()};
    if (!IsReadable(profile, "loaded")) return;
    VisitEntries([&profile](const Entry& entry) {
        const std::string text = profile.Read(entry.section, entry.key, DefaultOf(entry.value), kLongestValue);
        SetTuningValue(String{text}, entry.value.number);
    });
    ComputeEffectivePilotValues();
    TuningProfileLoaded = true;
}

void SaveTuningProfile() {
    if (!TuningProfileLoaded) {
        ConsoleErr << "The configuration file has not been loaded yet; nothing is saved.\n";
        return;
    }
    host::Profile profile{host::IniPath()};
    if (!IsReadable(profile, "saved")) return;
    VisitEntries([&profile](const Entry& entry) {
        profile.Write(entry.section, entry.key, GetTuningValue(entry.value.number));
    });
    if (!profile.Save()) ConsoleErr << "Cannot write " << host::IniPath() << ".\n";
}
