#include "drive/key_names.h"

#include "core/text/string.h"

namespace {

using enum host::Key;

// Keys whose codes follow one another.
struct KeyRun {
    host::Key first;
    const char* names;
};

constexpr KeyRun kRuns[] = {
    {kEscape, "Escape 1 2 3 4 5 6 7 8 9 0 Minus Equals Backspace"},
    {kTab, "Tab Q W E R T Y U I O P LBracket RBracket Return"},
    {kLeftCtrl, "LCtrl A S D F G H J K L Semicolon Apostrophe Grave"},
    {kLeftShift, "LShift Backslash Z X C V B N M Comma Period Slash RShift KeypadMultiply LAlt Space CapsLock"},
    {kF1, "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 NumLock ScrollLock"},
    {kKeypad7, "Keypad7 Keypad8 Keypad9 KeypadMinus Keypad4 Keypad5 Keypad6 KeypadPlus"},
    {kKeypad1, "Keypad1 Keypad2 Keypad3 Keypad0 KeypadPeriod"},
    {kF11, "F11 F12"},
    {kKeypadEnter, "KeypadEnter RCtrl"},
    {kKeypadDivide, "KeypadDivide"},
    {kRightAlt, "RAlt"},
    {kHome, "Home Up PageUp"},
    {kLeft, "Left"},
    {kRight, "Right"},
    {kEnd, "End Down PageDown Insert Delete"},
};

}  // namespace

std::optional<host::Key> KeyNamed(std::string_view name) {
    for (const auto& [first, names] : kRuns) {
        int code = static_cast<int>(first);
        for (const String& candidate : String{names}.Split(" ")) {
            if (EqualIgnoringCase(candidate, name)) return static_cast<host::Key>(code);
            ++code;
        }
    }
    return std::nullopt;
}
