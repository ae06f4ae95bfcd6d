#pragma once

#include <optional>
#include <string_view>

#include "host/input/keys.h"

// The key that a script means by a name, in any case.
std::optional<host::Key> KeyNamed(std::string_view name);
