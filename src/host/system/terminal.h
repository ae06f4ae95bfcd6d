#pragma once

#include <optional>
#include <string>

namespace host {

// The next whole line typed on standard input, without its line end. It never waits.
std::optional<std::string> ReadTerminalLine();

// Standard input has come to its end, or cannot be read at all: no line will ever come.
bool HasTerminalEnded();

}  // namespace host
