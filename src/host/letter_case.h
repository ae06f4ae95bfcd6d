// File names and profile keys are compared without regard to the case of A to Z, whatever the locale.
#pragma once

#include <algorithm>
#include <string_view>

namespace host {

constexpr char LowerCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerCase, LowerCase);
}

}  // namespace host
