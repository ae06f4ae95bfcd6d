#include "datagen/arenas/ground/markings.h"

#include "datagen/kit/colour/palette.h"
#include "datagen/kit/noise.h"

// Each pad is drawn about the origin with +y ahead, in the common colours.
namespace datagen {
namespace {

using Markings = std::vector<Marking>;

constexpr float kLuminous = 0.85f;

Shape Octagon(float radius) { return Polygon(RegularCorners(8, radius, 22.5f)); }

// Worn steel plates inside a lighter kerb.
Markings Deck(const Shape& outline) {
    const auto plates = [](Point p) {
        const Cell plate = Noise{7}.Cells(p * (1 / 150.0f));
        return ramp::kSteel(0.22f + 0.07f * plate.shade + 0.05f * Noise{8}(p * (1 / 30.0f)));
    };
    return {{outline.Grown(14), Faded(kBlack, 0.55f)}, {outline, ramp::kSteel(0.62f)}, {outline.Grown(-18), plates}};
}

Markings Base(Rgba colour, const Shape& emblem) {
    Markings pad = Deck(Octagon(500));
    const auto stripes = [](Point p) {
        return static_cast<int>((AngleOf(p) + 180) / 7.5f) % 2 == 0 ? ramp::kGold(0.78f) : Grey(0.1f);
    };
    pad.push_back({Octagon(452).Outline(44), stripes});
    pad.push_back({Circle({}, 330), Radial({}, 330, {Faded(colour, 0.05f), Faded(colour, 0.35f)})});
    pad.push_back({Circle({}, 330).Outline(30), colour, kLuminous});
    pad.push_back({emblem, colour, kLuminous});
    return pad;
}

Shape Chevron(float y, float reach, float width) {
    return Polyline({{-reach, y - reach * 0.7f}, {0, y}, {reach, y - reach * 0.7f}}, width);
}

Markings Roundel(float radius, Rgba colour, const Shape& emblem) {
    Markings pad = Deck(Circle({}, radius));
    pad.push_back({Circle({}, radius * 0.76f).Outline(radius * 0.11f) | emblem, colour, kLuminous});
    return pad;
}

Markings Speedway() {
    Markings pad = Deck(Rectangle({-190, -330}, {190, 330}, 40));
    for (int i = 0; i < 3; ++i)
        pad.push_back({Chevron(-110 + 180 * i, 120, 50), ramp::kFire(0.55f + 0.12f * i), kLuminous});
    return pad;
}

Markings Vent() {
    const auto stain = [](Point p) {
        const float out = Length(p) / 260 + 0.2f * Noise{9}.Fractal(p * (1 / 70.0f), 2);
        return Gradient{kBlack, ramp::kEarth(0.15f), ramp::kGold(0.62f), Faded(ramp::kEarth(0.6f), 0.6f),
                        Faded(ramp::kEarth(0.4f), 0)}(out);
    };
    return {{Circle({}, 320), stain}};
}

Markings DrawPad(Pad pad) {
    const Shape drop = Circle({0, -50}, 130) | Polygon({{-112, 15}, {0, 220}, {112, 15}});
    const Shape shell = Line({0, -90}, {0, 140}, 84) | Rectangle({-42, -180}, {42, 0});
    const Shape cross = Rectangle({-55, -200}, {55, 200}) | Rectangle({-200, -55}, {200, 55});
    switch (pad) {
        case Pad::kNone: break;
        case Pad::kStart:
            return {{Arc({}, 215, 240, 130, 410) | Chevron(290, 90, 30), Faded(ramp::kGold(0.85f), 0.7f)}};
        case Pad::kBonus: return Roundel(125, ramp::kSteel(0.9f), Circle({}, 28));
        case Pad::kFuel: return Base(ramp::kGreen(0.62f), drop);
        case Pad::kAmmunition: return Base(ramp::kFire(0.52f), shell | shell.Moved({135, 0}).Symmetric(0));
        case Pad::kShield: return Base(ramp::kCyan(0.62f), cross);
        case Pad::kSpeedway: return Speedway();
        case Pad::kEntry: return Roundel(270, ramp::kViolet(0.72f), Circle({}, 125).Outline(30) | Circle({}, 55));
        case Pad::kExit: return Roundel(200, ramp::kBlue(0.72f), Polygon(RegularCorners(4, 80)));
        case Pad::kKey:
            return Roundel(230, ramp::kGold(0.85f), Circle({0, 45}, 55) | Polygon({{0, 60}, {50, -110}, {-50, -110}}));
        case Pad::kVent: return Vent();
        case Pad::kFooting: return Deck(Octagon(230));
    }
    return {};
}

}  // namespace

std::vector<Marking> LayMarkings(const Plan& plan) {
    Markings markings;
    for (const Site& site : plan.sites) {
        for (const Marking& pad : DrawPad(site.kind->pad)) {
            const auto placed = [paint = pad.paint, at = site.at, ahead = Ahead(site.heading)](Point p) {
                return paint({Cross(p - at, ahead), Dot(p - at, ahead)});
            };
            markings.push_back({pad.shape.Turned(-site.heading, {}).Moved(site.at), placed, pad.glow});
        }
    }
    return markings;
}

}  // namespace datagen
