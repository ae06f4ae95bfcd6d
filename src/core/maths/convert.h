#pragma once

#include <cstdint>
#include <limits>

// Conversions from real to integer that are defined for every input. A plain cast is not, and files, packets and
// commands can supply any value. Both truncate toward zero.

// Saturates; NaN gives 0.
constexpr std::int32_t ToInt(double value) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (value > Limits::min() && value < Limits::max()) return static_cast<std::int32_t>(value);
    if (value > 0) return Limits::max();
    return value < 0 ? Limits::min() : 0;
}

// Keeps the low 32 bits, for angles and fixed-point values that wrap. NaN and values beyond 64 bits give 0.
constexpr std::uint32_t ToWrapped(double value) {
    constexpr double kLimit = 0x1p63;
    if (!(value > -kLimit && value < kLimit)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}
