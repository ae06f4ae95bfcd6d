#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/maths/convert.h"
#include "core/maths/vec3.h"

// A colour as palettes, shaders and files hold it.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flag = 0;  // stored and copied, never interpreted

    bool operator==(const Colour&) const = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

constexpr bool SameRgb(Colour a, Colour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// A true-colour pixel is red, green, blue.
inline constexpr int kRgbBytes = 3;

constexpr Colour LoadRgb(const std::uint8_t* pixel) { return {pixel[0], pixel[1], pixel[2]}; }

constexpr void StoreRgb(Colour colour, std::uint8_t* pixel) {
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
}

// Colours are mixed as vectors whose components run from 0 to 255. Packing clamps and truncates.
constexpr Vec3 UnpackColour(Colour colour) {
    return {static_cast<float>(colour.red), static_cast<float>(colour.green), static_cast<float>(colour.blue)};
}
constexpr std::uint8_t PackChannel(double value) { return static_cast<std::uint8_t>(std::clamp(ToInt(value), 0, 255)); }
constexpr Colour PackColour(const Vec3& mix) { return {PackChannel(mix.x), PackChannel(mix.y), PackChannel(mix.z)}; }

constexpr Colour MeanColour(Colour a, Colour b) { return PackColour((UnpackColour(a) + UnpackColour(b)) * 0.5f); }

constexpr std::uint16_t PackRgb565(Colour colour) {
    return static_cast<std::uint16_t>((colour.red >> 3) << 11 | (colour.green >> 2) << 5 | colour.blue >> 3);
}

constexpr int Luminance(Colour colour) { return (299 * colour.red + 587 * colour.green + 114 * colour.blue) / 1000; }

// A colour in the terms in which the engine compares colours. Brightness counts four times as much as hue.
class ColourCoordinates {
public:
    constexpr ColourCoordinates(Colour colour)
        : brightness_(4 * Luminance(colour)),
          greenness_(colour.green - colour.red),
          blueness_(colour.blue - colour.green) {}

    // 0 only for the very same colour.
    int DistanceTo(const ColourCoordinates& other) const {
        return std::abs(brightness_ - other.brightness_) + std::abs(greenness_ - other.greenness_) +
               std::abs(blueness_ - other.blueness_);
    }

private:
    int brightness_;
    int greenness_;
    int blueness_;
};

inline int ColourDistance(Colour a, Colour b) { return ColourCoordinates{a}.DistanceTo(b); }
