#pragma once

#include <cstdlib>
#include <string_view>

namespace host {

// An environment variable's value; empty when it is not set.
inline std::string_view Environment(const char* name) {
    const char* const value = std::getenv(name);
    return value ? value : "";
}

}  // namespace host
