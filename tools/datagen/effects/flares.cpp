// The still lights that the game adds to the screen: the ghosts that a lamp throws in the lens, and the electric ball.

#include "datagen/effects/glows.h"
#include "datagen/kit/drawing/glare.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/kit/saving/resources.h"

namespace datagen {
namespace {

constexpr int kDimmings = 12;

// The shape of the lens's iris, with a brighter rim.
float Iris(Point p) {
    const Point folded{std::abs(p.x), std::abs(p.y)};
    const float radius = std::max(folded.y, Dot(folded, Polar(30)));
    return SmoothStep(0.86f, 0.74f, radius) * (0.65f + 0.5f * radius * radius);
}

float Disc(Point p) { return SmoothStep(1, 0.75f, Length(p)); }
float Hoop(Point p) { return 0.8f * glow::Ring(p, 0.8f, 0.1f) + 0.25f * Disc(p); }
float Spot(Point p) { return Bell(Length(p), 0.5f) * Disc(p); }
float Star(Point p) { return Glare(p, 0.3f, 6, 0.5f); }

struct Ghost {
    int pixels;
    const Gradient& colours;
    float strength;
    float (*figure)(Point p);
};

// From the far side of the screen to the lamp.
const Ghost kGhosts[] = {
    {44, ramp::kBlue, 0.2f, Hoop},  {26, ramp::kGreen, 0.17f, Iris},  {10, ramp::kCyan, 0.4f, Spot},
    {32, ramp::kFire, 0.15f, Iris}, {14, ramp::kViolet, 0.25f, Disc}, {8, ramp::kGrey, 0.45f, Spot},
    {20, ramp::kCyan, 0.2f, Iris},  {14, ramp::kFire, 0.3f, Disc},    {36, ramp::kFire, 0.85f, Star},
};

template <class ColourAt>
void SaveLight(std::string_view name, int pixels, ColourAt colourAt) {
    Canvas picture{2 * pixels, 2 * pixels};
    picture.Fill([&](Point p) { return colourAt(p * (1.0f / pixels) - Point{1, 1}); });
    SaveSprite(name, picture.Reduced(2), Holes::kWhereBlack);
}

Rgba ElectricBall(Point p) {
    const float arcs = glow::Lightning(p * 1.1f, 9, 0.022f, 3) * SmoothStep(0.95f, 0.7f, Length(p));
    const float shell = 0.45f * glow::Ring(p, 0.66f, 0.16f) + 0.3f * Disc(p);
    return ramp::kBlue(0.85f * shell) + ramp::kCyan(0.8f * arcs + 1.1f * Bell(Length(p), 0.33f));
}

void MakeFlares() {
    for (int number = 1; const Ghost& ghost : kGhosts) {
        const std::string stem = Numbered("flar", number++, 1) + "i";
        for (int dimming = 0; dimming < kDimmings; ++dimming) {
            const float strength = ghost.strength * (kDimmings - dimming) / kDimmings;
            SaveLight(Numbered(stem, dimming), ghost.pixels,
                      [&](Point p) { return ghost.colours(strength * ghost.figure(p)); });
        }
    }
    SaveLight("ewave08", 64, ElectricBall);
}

const Recipe kFlares{"flares", Pack::kEffects, MakeFlares};

}  // namespace
}  // namespace datagen
