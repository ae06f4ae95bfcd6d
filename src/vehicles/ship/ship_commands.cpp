// Console commands for trying vehicles out.

#include "vehicles/ship/ship_commands.h"

#include "core/low_memory.h"
#include "match/match_state.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/switches.h"

namespace {

// Nothing depends on it but what its command prints.
bool PuffSwitch = false;

constexpr std::string_view kChoiceNames[kPilotCount] = {
    "Skyscraper",   "Smith ship", "Mathilda ship", "Hacky ship", "Bruce",         "Cash ship",   "Freeze ship",
    "Fat Boy ship", "Brunhilde",  "Nicol ship",    "Jazz ship",  "Tempest ship",  "Smile",       "Cole ship",
    "Blade ship",   "Brain ship", "Jam",           "Lazer ship", "Shapeles ship", "Stunka ship",
};

void SelectShip(const StringArray& arguments) {
    if (ReadCharacterChoice(arguments)) PilotNumberText = arguments[0];
}

PCommand::Handler SetLevel(int level) {
    return [level](const StringArray&) {
        if (OShip* ship = LocalShip()) ship->SetSecondaryLevel(level);
    };
}

const PCommand kShip{"ship", "(ship_type) Select a ship", SelectShip};
const PCommand kPuff{"puff", "Puff on/off", Toggle(PuffSwitch, "Puffs are on.\n", "Puffss are off.\n")};
const PCommand kAcid{"acid", "Acid on/off", Toggle(AcidSwitch, "Acid is on.\n", "Acid is off.\n")};
const PCommand kCounter{
    "counter", "Counter on/off",
    Toggle(CounterSwitch, "Ammo/Fuel/Shield counter is enabled.\n", "Ammo/Fuel/Shield counter is disabled.\n")};
const PCommand kBoss{"boss", "player is a boss on/off",
                     Toggle(BossSwitch, "Player is a boss.\n", "Player is a lamer.\n")};
const PCommand kLowMemory{"lowmem", "toggle low mem effects", Toggle(LowMemory)};
const PCommand kLevel1{"swl1", "secondary weapon level 1", SetLevel(1)};
const PCommand kLevel2{"swl2", "secondary weapon level 2", SetLevel(2)};
const PCommand kLevel3{"swl3", "secondary weapon level 3", SetLevel(3)};
const PCommand kIamAi{"iamai", "ai ship", [](const StringArray&) { IamAiSwitch = true; }};
const PCommand kIamHuman{"iamhumain", "human ship", [](const StringArray&) { IamAiSwitch = false; }};

}  // namespace

std::optional<int> ReadCharacterChoice(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << "Ship type not specified.\n";
        return std::nullopt;
    }
    const int character = arguments[0].ToInt();
    if (!IsCharacterNumber(character)) {
        ConsoleOut << "Cant select such a ship.\n";
        return std::nullopt;
    }
    if (arguments[0] == String::FromLong(character)) {
        ConsoleOut << kChoiceNames[character - 1] << " sucessfully selected.\n";
    }
    return character;
}
