// The bonuses. Each has an outline and a colour of its own, and those that do not spin look alike from all sides.
#include "datagen/frame/recipe.h"
#include "datagen/models/parts.h"

namespace datagen {
namespace {

using namespace ink;
using enum View;

// An outline made into a thick token with bevelled edges, facing both ways along z.
Model Token(const std::vector<Point>& outline, float thickness) {
    return Hull(outline, {{-thickness, 0.8f, 0.8f}, {0, 1, 1}, {thickness, 0.8f, 0.8f}});
}

// Lit from within, to be seen from afar in any land. The left half is the lighter, like a folded sheet.
Coat Enamel(const Gradient& colours, float level, Ink rim, const std::vector<Point>& outline) {
    const Shape field = Polygon(outline).Scaled(0.8f);
    return Coat{rim}
        .With(kFaces, field, Lamp(colours, level))
        .With(kFaces, field & Rectangle({0, -99}, {99, 99}), kShade);
}

Model Escutcheon(const Gradient& colours, float level, Ink rim, const Shape& emblem) {
    const std::vector<Point> outline{{0, 74},  {58, 56},   {56, -8},  {34, -50},
                                     {0, -76}, {-34, -50}, {-56, -8}, {-58, 56}};
    return Token(outline, 16) * Enamel(colours, level, rim, outline).With(kFaces, emblem, Lamp(ramp::kGrey, 1));
}

Model Shield() {
    return Escutcheon(ramp::kBlue, 0.58f, kCyan.Shaded(1.4f),
                      Rectangle({-10, -30}, {10, 38}) | Rectangle({-32, -4}, {32, 16}));
}

Model SuperShield() { return Escutcheon(ramp::kViolet, 0.6f, kYellow.Shaded(1.2f), Star({0, 4}, 5, 42, 18)); }

Model TripleDamage() {
    const std::vector<Point> outline = StarCorners(8, 82, 58);
    const Coat coat = Enamel(ramp::kRed, 0.52f, kOrange.Shaded(1.3f), outline)
                          .With(kFaces, Legend("x3", {}, 44), Lamp(ramp::kGold, 1));
    return (Token(outline, 14) * coat).Scaled({1.06f, 1, 1});
}

// Waves that spread from an aerial. The game adds it to the picture.
Model RadarJam() {
    Model jam = Sphere(17, 6) * Lamp(ramp::kCyan, 0.9f);
    for (const float radius : {42, 70}) {
        const Model wave = Lathe({{radius - 11, 0}, {radius, 0}}, 12, Ends::kOpen).TwoSided().TurnedX(90);
        jam += (wave * Lamp(ramp::kCyan, 0.85f - radius / 200)).Radial(3);
    }
    return jam.Scaled({1, 1.06f, 1});
}

Model Fuel() {
    const Shape drop = Circle({0, -22}, 19) | Polygon({{-17, -13}, {0, 24}, {17, -13}});
    const Ink paint = kRed.Shaded(1.2f);
    const Coat coat = Coat{paint}
                          .With(kFaces, Rectangle({-36, -52}, {36, 32}, 6).Outline(5), kShade)
                          .With(kFaces, drop, Lamp(ramp::kGold, 1));
    const Model can = Hull({{-48, -64}, {48, -64}, {48, 46}, {-22, 46}, {-48, 22}},
                           {{-24, 0.88f, 0.9f}, {-14, 1, 1}, {14, 1, 1}, {24, 0.88f, 0.9f}});
    const Model handle =
        Extrusion({{-14, 46}, {-6, 70}, {42, 70}, {46, 46}, {35, 46}, {33, 59}, {2, 59}, {-3, 46}}, -7, 7);
    return can * coat + handle * paint + Tube({-34, 34, 0}, {-52, 58, 0}, 11, 11, 6).Smoothed(70) * kSnow;
}

Model Cartridges() {
    const Coat coat = Coat{kYellow.Shaded(1.15f)}.Hoop(20, 80, kOrange).Hoop(-28, -10, kGunmetal).Hoop(-56, -51, kSeam);
    const Model round = Drum({{18, -62}, {18, 12}, {13, 22}, {11, 46}, {0, 70}}, 6) * coat;
    return round + round.Moved({38, 0, 0}).Symmetric();
}

Model Rocket() {
    const Coat coat = Coat{kSnow.Shaded(1.15f)}.Hoop(36, 90, kOrange).Hoop(-8, 10, kOrange).Hoop(-80, -44, kGunmetal);
    const Model fin = Fin({{20, -8}, {54, -42}, {54, -72}, {16, -48}}, 7) * kOrange.Shaded(1.2f);
    return Drum({{15, -58}, {27, -22}, {28, 16}, {18, 52}, {0, 80}}, 8) * coat + fin.TurnedY(45).Radial(4);
}

Model Upgrade() {
    const Coat coat = Coat{kGreen.Shaded(1.35f)}.Hoop(46, 90, Lamp(ramp::kGreen, 0.92f));
    const Model arrow = Lathe({{28, -24}, {28, 8}, {68, 8}, {0, 78}}, 4) * coat;
    return arrow + Lathe({{28, -50}, {28, -34}}, 4) * kYellow.Shaded(1.2f) + Lathe({{28, -72}, {28, -60}}, 4) * kYellow;
}

Model Crate() {
    const Shape frame = Rectangle({-46, -50}, {46, 50}).Outline(16);
    const Coat coat = Coat{kSand}
                          .With(kFaces, frame, kSteelBlue)
                          .With(kFlank, frame, kSteelBlue)
                          .With(kFaces, Legend("?", {}, 56), kRed);
    return Box({-46, -50, -46}, {46, 50, 46}) * coat;
}

// Three arrowheads that lean back, so that a driver sees more than their edges.
Model SpeedPad() {
    Model pad;
    for (int i = 0; i < 3; ++i) {
        const Coat coat =
            Coat{Lamp(ramp::kFire, 0.4f + 0.07f * i)}.With(kDeck, Circle({}, 200), Lamp(ramp::kFire, 0.6f + 0.12f * i));
        const Model head = Plate({{0, 60}, {95, -20}, {95, -62}, {0, 14}, {-95, -62}, {-95, -20}}, -6, 6) * coat;
        pad += head.TurnedX(-18).Moved({0, -30, 92.0f * (i - 1)});
    }
    return pad;
}

void MakeBonuses() {
    const std::pair<const char*, Model (*)()> bonuses[] = {
        {"Bonus1", SuperShield},  {"Bonus2", RadarJam}, {"Bonus4", TripleDamage}, {"Bonus8", SpeedPad},
        {"Bonus16", Shield},      {"Bonus32", Fuel},    {"Bonus128", Rocket},     {"Bonus256", Upgrade},
        {"Bonus512", Cartridges}, {"Cube", Crate},
    };
    for (const auto& [name, build] : bonuses) SaveCoatedMesh(name, build(), 256);
}

const Recipe kBonuses{"bonuses", Pack::kMesh, MakeBonuses};

}  // namespace
}  // namespace datagen
