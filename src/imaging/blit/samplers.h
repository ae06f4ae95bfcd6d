#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

// The blitter's ways of reading a stretch of source pixels at a scale. A sampler is made for one row of a plain bitmap
// or one run of a coded one, and each Next() gives the colour of the next destination pixel.
namespace blit {

// Source positions are 16.16 fixed point.
inline constexpr int kFractionBits = 16;
inline constexpr std::uint32_t kOne = 1 << kFractionBits;
inline constexpr std::uint32_t kHalf = kOne / 2;
inline constexpr std::uint32_t kFractionMask = kOne - 1;

struct Stretch {
    std::span<const std::uint8_t> pixels;
    std::uint32_t position;
    std::uint32_t step;
    const std::uint8_t* average;  // the "Average50" entries, for the filters

    int Index() const { return static_cast<int>(position >> kFractionBits); }
    std::uint32_t Fraction() const { return position & kFractionMask; }
    int LastIndex() const { return static_cast<int>(pixels.size()) - 1; }
    // The filters look ahead, so past the end they see the last pixel again.
    std::uint8_t At(int index) const { return pixels[std::min(index, LastIndex())]; }
    std::uint8_t Mix(std::uint8_t first, std::uint8_t second) const { return average[first << 8 | second]; }
};

class Nearest {
public:
    explicit Nearest(const Stretch& source) : source_(source) {}

    std::uint8_t Next() {
        const std::uint8_t colour = source_.pixels[source_.Index()];
        source_.position += source_.step;
        return colour;
    }

private:
    Stretch source_;
};

// Plain rows, shrinking: moves on by Stride pixels, or by twice that whenever the excess of the step adds up, and mixes
// in the pixel half-way back.
template <int Stride>
class ShrinkRow {
public:
    explicit ShrinkRow(const Stretch& source)
        : source_(source),
          excess_((source.step - Stride * kOne) / Stride),
          fraction_(source.Fraction()),
          index_(source.Index()),
          colour_(source.At(index_)) {}

    std::uint8_t Next() {
        const std::uint8_t colour = colour_;
        fraction_ += excess_;
        const int stride = fraction_ >= kOne ? 2 * Stride : Stride;
        fraction_ &= kFractionMask;
        index_ += stride;
        colour_ = stride == 1 ? source_.At(index_) : source_.Mix(source_.At(index_), source_.At(index_ - stride / 2));
        return colour;
    }

private:
    Stretch source_;
    std::uint32_t excess_;
    std::uint32_t fraction_;
    int index_;
    std::uint8_t colour_;
};

// Plain rows, enlarging: a source pixel is shown pure at first, and mixed with the next one past MixAbove.
template <std::uint32_t MixAbove>
class EnlargeRow {
public:
    explicit EnlargeRow(const Stretch& source)
        : source_(source), fraction_(source.Fraction()), index_(source.Index()), colour_(source.At(index_)) {}

    std::uint8_t Next() {
        const std::uint8_t colour = colour_;
        fraction_ += source_.step;
        if (fraction_ > kOne) {
            fraction_ &= kFractionMask;
            colour_ = source_.At(++index_);
        } else {
            colour_ = source_.At(index_);
            if (fraction_ > MixAbove) colour_ = source_.Mix(colour_, source_.At(index_ + 1));
        }
        return colour;
    }

private:
    Stretch source_;
    std::uint32_t fraction_;
    int index_;
    std::uint8_t colour_;
};

// Runs, at zooms from a half up to 1: odd pixels are mixed with the one before.
class ShrinkRunByPairs {
public:
    explicit ShrinkRunByPairs(const Stretch& source) : source_(source) {}

    std::uint8_t Next() {
        const int index = source_.Index();
        source_.position += source_.step;
        return index & 1 ? source_.Mix(source_.At(index), source_.At(index - 1)) : source_.At(index);
    }

private:
    Stretch source_;
};

// Runs, at zooms below a half: the first two pixels of every four look ahead, the other two look back.
class ShrinkRunByFours {
public:
    explicit ShrinkRunByFours(const Stretch& source) : source_(source) {}

    std::uint8_t Next() {
        const int index = source_.Index();
        source_.position += source_.step;
        if (index & 2) return source_.Mix(source_.At(index - 2), source_.At(index));
        return index < source_.LastIndex() ? source_.Mix(source_.At(index), source_.At(index + 1)) : source_.At(index);
    }

private:
    Stretch source_;
};

// Runs, at zooms up to 2: a destination pixel that brings no new source pixel mixes the last two.
class EnlargeRunSlightly {
public:
    explicit EnlargeRunSlightly(const Stretch& source)
        : source_(source), current_(source.At(source.Index())), previous_(current_) {}

    std::uint8_t Next() {
        source_.position += source_.step;
        if (source_.Index() == index_) return source_.Mix(previous_, current_);
        index_ = source_.Index();
        previous_ = current_;
        current_ = source_.At(index_);
        return previous_;
    }

private:
    Stretch source_;
    int index_ = -1;
    std::uint8_t current_;
    std::uint8_t previous_;
};

// Runs, at zooms above 2: a source pixel starts mixed with the one before and turns pure half-way through.
class EnlargeRunGreatly {
public:
    explicit EnlargeRunGreatly(const Stretch& source)
        : source_(source), index_(source.Index()), current_(source.At(index_)), colour_(current_) {}

    std::uint8_t Next() {
        if (source_.Index() != index_) {
            index_ = source_.Index();
            colour_ = source_.Mix(source_.At(index_), current_);
            current_ = source_.At(index_);
        } else if (source_.Fraction() >= kHalf) {
            colour_ = current_;
        }
        source_.position += source_.step;
        return colour_;
    }

private:
    Stretch source_;
    int index_;
    std::uint8_t current_;
    std::uint8_t colour_;
};

}  // namespace blit
