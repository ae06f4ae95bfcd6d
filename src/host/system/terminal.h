#pragma once

#include <optional>
#include <string>

namespace host {

// The next whole line typed on standard input, without its line end. It never waits.
std::optional<std::string> ReadTerminalLine();

}  // namespace host
