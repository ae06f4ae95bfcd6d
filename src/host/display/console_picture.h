#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "host/display/picture.h"

namespace host {

// The console's picture is this wide, and this high when it covers the whole window.
inline constexpr int kConsoleWidth = 640;
inline constexpr int kConsoleFullHeight = 480;

// Draws the newest of the lines, wrapped, above the line being typed. `scroll` counts rows back from the newest; it is
// lowered if the text does not reach that far.
Picture DrawConsole(const std::deque<std::string>& lines, std::string_view input, int height, int& scroll);

}  // namespace host
