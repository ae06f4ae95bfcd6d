#pragma once

#include <array>
#include <cstdint>

// An additive lagged Fibonacci generator with the lags 17 and 5.
class LaggedFibonacci {
public:
    constexpr LaggedFibonacci() {
        words_[kLongLag - 1] = 1;
        words_[kLongLag - 2] = 2;
        for (int i = kLongLag - 3; i >= 0; --i) words_[i] = static_cast<std::uint16_t>(words_[i + 1] + words_[i + 2]);
    }

    constexpr std::uint16_t Draw() {
        const std::uint16_t value = words_[oldest_] += words_[(oldest_ + kShortLag) % kLongLag];
        oldest_ = (oldest_ + kLongLag - 1) % kLongLag;
        return value;
    }

    constexpr void Reset() { *this = {}; }

private:
    static constexpr int kLongLag = 17;
    static constexpr int kShortLag = 5;

    std::array<std::uint16_t, kLongLag> words_{};
    int oldest_ = kLongLag - 1;
};

// The one sequence that all game code shares. The order of the draws decides the game, and C++ leaves the order of
// operands and arguments open: draw in separate statements.
inline constinit LaggedFibonacci RandomTable;

// One draw as 0 to 1, both ends included.
inline float RandomUnit() { return static_cast<float>(RandomTable.Draw()) / 65535.0f; }

// The same in double precision, for the computer pilots: their chances are doubles, and a draw rounded to a float
// would fall on the wrong side of some of them.
inline double RandomChance() { return RandomTable.Draw() * (1.0 / 65535); }

// One draw as 0 to just under 1.
inline float RandomFraction() { return static_cast<float>(RandomTable.Draw()) / 65536.0f; }

// One draw as 0 to count - 1.
inline int RandomBelow(int count) { return static_cast<int>(std::int64_t{count} * RandomTable.Draw() >> 16); }

// A sequence of 0 to kMax for code that must neither disturb the game's sequence nor depend on it.
class PrivateRandom {
public:
    static constexpr int kMax = 0x7FFF;

    constexpr explicit PrivateRandom(std::uint32_t seed = 1) : state_(seed) {}

    constexpr int Draw() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>(state_ >> 16) & kMax;
    }

private:
    std::uint32_t state_;
};
