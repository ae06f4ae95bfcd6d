#pragma once

#include <functional>
#include <string_view>

#include "core/console/streams.h"
#include "core/object.h"

// A console command. Declare one as a static object beside the code that it controls:
//
//     const PCommand kHide{"hide", "Hide the console window", [](const StringArray&) { TheConsole->Show(false); }};
//
// The handler gets the words after the command's name, checks them itself and prints its own usage line.
class PCommand final : public PNamedObject {
public:
    using Handler = std::function<void(const StringArray& arguments)>;

    PCommand(String name, String help, Handler handler);
    ~PCommand() override;

    const String& Help() const { return help_; }
    void Execute(const StringArray& arguments) const { handler_(arguments); }

private:
    String help_;
    Handler handler_;
};

// A handler that flips a switch and prints its new state. It keeps the switch and the texts by reference.
PCommand::Handler Toggle(bool& state, std::string_view whenOn = {}, std::string_view whenOff = {});

// Every command, in the byte order of the names.
const PArray<const PCommand*>& CommandList();

// Runs the command that the line's first word names. Blanks, commas and tabs separate words; there is no quoting.
void ExecuteCommandLine(const String& line);
