#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace datagen {

// A colour as the screen shows it, each channel 0 to 1, and how much it covers. Arithmetic leaves the cover alone.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kBlack{0, 0, 0};
constexpr Rgba kWhite{1, 1, 1};

// Hex(0xff8000) is orange.
constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}
constexpr Rgba Grey(float level) { return {level, level, level}; }
constexpr Rgba Faded(Rgba c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
constexpr float Brightness(Rgba c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

constexpr Rgba operator+(Rgba x, Rgba y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a}; }
constexpr Rgba operator-(Rgba x, Rgba y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a}; }
constexpr Rgba operator*(Rgba x, Rgba y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a}; }
constexpr Rgba operator*(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr float Saturate(float t) { return std::min(std::max(t, 0.0f), 1.0f); }
constexpr float Mix(float from, float to, float t) { return from + (to - from) * t; }
constexpr Rgba Mix(Rgba from, Rgba to, float t) {
    return {Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t), Mix(from.a, to.a, t)};
}

// 0 at `from`, 1 at `to`, eased between and constant beyond. `to` may be the smaller.
constexpr float SmoothStep(float from, float to, float value) {
    const float t = Saturate((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

// Colours spread evenly from 0 to 1.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<Rgba> colours) : colours_(colours) {}
    explicit Gradient(std::vector<Rgba> colours) : colours_(std::move(colours)) {}

    Rgba operator()(float t) const {
        const int last = static_cast<int>(colours_.size()) - 1;
        const float place = Saturate(t) * last;
        const int below = static_cast<int>(place);
        return Mix(colours_[below], colours_[std::min(below + 1, last)], place - below);
    }

private:
    std::vector<Rgba> colours_{kBlack};
};

}  // namespace datagen
