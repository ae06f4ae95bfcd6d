#include "core/console/command.h"

#include <algorithm>

#include "core/containers/dictionary.h"

namespace {

constexpr unsigned kCommandTableSize = 1024;

struct Registry {
    PDictionary<const PCommand> table{kCommandTableSize};
    PArray<const PCommand*> list;
};

Registry& Commands() {
    static Registry registry;
    return registry;
}

const PCommand kHelp{"help", "Display command list", [](const StringArray&) {
                         for (const PCommand* command : CommandList()) {
                             ConsoleOut << command->Name() << "\t" << command->Help() << "\n";
                         }
                     }};

}  // namespace

PCommand::PCommand(String name, String help, Handler handler)
    : PNamedObject(std::move(name)), help_(std::move(help)), handler_(std::move(handler)) {
    auto& [table, list] = Commands();
    table.Add(*this);
    const auto nameOf = [](const PCommand* command) { return command->Name().View(); };
    const auto place = static_cast<int>(std::ranges::upper_bound(list, Name().View(), {}, nameOf) - list.begin());
    list.InsertAt(place);
    list[place] = this;
}

PCommand::~PCommand() {
    auto& [table, list] = Commands();
    table.Remove(*this);
    list.RemoveAt(static_cast<int>(std::ranges::find(list, this) - list.begin()));
}

const PArray<const PCommand*>& CommandList() { return Commands().list; }

void ExecuteCommandLine(const String& line) {
    StringArray words = line.Split(" ,\t\r");
    if (words.IsEmpty()) return;
    const PCommand* command = Commands().table.Find(words[0]);
    if (!command) {
        ConsoleOut << "Unknow command.\n";
        return;
    }
    words.RemoveAt(0);
    command->Execute(words);
}

PCommand::Handler Toggle(bool& state, std::string_view whenOn, std::string_view whenOff) {
    return [&state, whenOn, whenOff](const StringArray&) {
        state = !state;
        ConsoleOut << (state ? whenOn : whenOff);
    };
}
