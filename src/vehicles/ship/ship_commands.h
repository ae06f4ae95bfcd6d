#pragma once

#include <optional>

#include "core/console/command.h"

// For the commands that choose a pilot: the character number in their first argument. The choice, or why there is
// none, is printed.
std::optional<int> ReadCharacterChoice(const StringArray& arguments);
