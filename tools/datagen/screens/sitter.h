#pragma once

#include <vector>

#include "datagen/kit/colour/palette.h"

// A pilot's portrait is a head and a list of features, painted in order. Features are laid out in the head's own
// units: (0, 0) lies between the eyes, the chin is at y = 23 and the top of a helmet near y = -27.
namespace datagen {

// A place on a ramp. Light and shade move along the ramp, so that they always find a clean colour in the palette.
struct Hue {
    const Gradient* ramp;
    float tone;

    Hue operator+(float lighter) const { return {ramp, tone + lighter}; }
    Hue operator-(float darker) const { return {ramp, tone - darker}; }
    Rgba Colour() const { return (*ramp)(tone); }
};

namespace hue {
constexpr Hue kInk{&ramp::kGrey, 0.03f}, kCoal{&ramp::kGrey, 0.2f}, kIvory{&ramp::kGrey, 0.86f};
constexpr Hue kSteel{&ramp::kSteel, 0.64f}, kGunmetal{&ramp::kSteel, 0.33f}, kGold{&ramp::kGold, 0.72f};
constexpr Hue kRed{&ramp::kRed, 0.48f}, kOrange{&ramp::kFire, 0.52f}, kGreen{&ramp::kGreen, 0.48f};
constexpr Hue kOlive{&ramp::kOlive, 0.55f}, kCyan{&ramp::kCyan, 0.55f}, kBlue{&ramp::kBlue, 0.54f};
constexpr Hue kViolet{&ramp::kViolet, 0.55f}, kLeather{&ramp::kEarth, 0.4f};
constexpr Hue kFair{&ramp::kSkin, 0.74f}, kTanned{&ramp::kSkin, 0.57f}, kDark{&ramp::kSkin, 0.3f};
}  // namespace hue

class Sitter;
using Feature = void (*)(Sitter&);

struct Likeness {
    const char *name, *portraitFile, *plateFile;
    Hue skin, hair, eyes, paint, trim, backdrop;
    float jaw;    // half the width of the face at the mouth: 10 is fine, 18 fat
    float scowl;  // 1 is fierce, below 0 surprised
    std::vector<Feature> features;
};

// Paints in the head's units on a portrait's canvas.
class Sitter {
public:
    Sitter(Canvas& canvas, const Likeness& likeness, float tiltDegrees);

    void Flat(const Shape& shape, Hue hue, float cover = 1);
    void Stroke(const std::vector<Point>& through, float width, Hue hue);  // a smooth line
    void Shade(const Shape& shape, float depth);
    void Shine(const Shape& shape, float reach, Hue hue);

    // Outlined and rounded by the light. A gloss of 1 is lacquer.
    void Solid(const Shape& shape, Hue hue, float gloss = 0);

    // Paint on the part of a solid that a figure covers, in the same light.
    void Decal(const Shape& solid, const Shape& figure, Hue hue, float gloss = 1);

    Shape Face() const;

    const Likeness& look;

private:
    Shape Placed(const Shape& shape) const;

    Canvas& canvas_;
    float tilt_;
};

// A smooth closed figure.
Shape Blob(const std::vector<Point>& through);

// The points down the right half of a figure, followed by their mirror images up the left.
std::vector<Point> BothSides(std::vector<Point> rightHalf);

}  // namespace datagen
