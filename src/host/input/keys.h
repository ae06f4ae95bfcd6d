#pragma once

#include <cstdint>

namespace host {

// A key by its place on the keyboard, named as on an American one: PC scan code set 1, plus 0x80 for extended keys.
// clang-format off
enum class Key : std::uint8_t {
    kEscape = 0x01, k1, k2, k3, k4, k5, k6, k7, k8, k9, k0, kMinus, kEquals, kBackspace,
    kTab = 0x0F, kQ, kW, kE, kR, kT, kY, kU, kI, kO, kP, kLeftBracket, kRightBracket, kReturn,
    kLeftCtrl = 0x1D, kA, kS, kD, kF, kG, kH, kJ, kK, kL, kSemicolon, kApostrophe, kGrave,
    kLeftShift = 0x2A, kBackslash, kZ, kX, kC, kV, kB, kN, kM, kComma, kPeriod, kSlash, kRightShift,
    kKeypadMultiply = 0x37, kLeftAlt, kSpace, kCapsLock,
    kF1 = 0x3B, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kNumLock, kScrollLock,
    kKeypad7 = 0x47, kKeypad8, kKeypad9, kKeypadMinus,
    kKeypad4 = 0x4B, kKeypad5, kKeypad6, kKeypadPlus,
    kKeypad1 = 0x4F, kKeypad2, kKeypad3, kKeypad0, kKeypadPeriod,
    kF11 = 0x57, kF12,
    kKeypadEnter = 0x9C, kRightCtrl,
    kKeypadDivide = 0xB5,
    kRightAlt = 0xB8,
    kHome = 0xC7, kUp, kPageUp,
    kLeft = 0xCB,
    kRight = 0xCD,
    kEnd = 0xCF, kDown, kPageDown, kInsert, kDelete,
};
// clang-format on

inline constexpr int kKeyCount = 256;

}  // namespace host
