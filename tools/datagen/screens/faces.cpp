#include "datagen/screens/features.h"

namespace datagen::feature {
namespace {

using namespace hue;

constexpr float kEyeX = 6.8f;
constexpr float kSides[] = {-1, 1};
constexpr Hue kGleam{&ramp::kGrey, 1}, kThroat{&ramp::kRed, 0.14f};

Hue Crease(const Sitter& s) { return {s.look.skin.ramp, 0.4f * s.look.skin.tone}; }

void Brow(Sitter& s, float side, float width) {
    const float scowl = s.look.scowl;
    const Hue colour = s.look.hair.tone > 0.85f ? s.look.hair : Hue{s.look.hair.ramp, 0.5f * s.look.hair.tone};
    s.Stroke({{side * 2.8f, 2.2f * scowl - 5}, {side * 7.5f, 0.6f * scowl - 5.8f}, {side * 11.5f, -4.6f - scowl}},
             width, colour);
}

// The upper lid comes down towards the nose as the scowl deepens.
Shape OpenEye(Sitter& s, float side, float height) {
    const float droop = s.look.scowl;
    const std::vector<Point> lid{{side * 3, 0.9f},
                                 {side * 5.4f, 1.1f * droop - height},
                                 {side * 8.6f, 0.2f * droop - height},
                                 {side * 10.8f, -0.4f}};
    std::vector<Point> outline = lid;
    outline.insert(outline.end(), {{side * 8.6f, 2}, {side * 5.4f, 2.1f}});
    Shape white = Blob(outline);
    s.Shade(white.Grown(1.4f).Moved({0, -0.6f}), 0.18f);
    s.Flat(white, kGleam);
    s.Flat(white & Circle({side * 6.6f, 0}, 2.2f), s.look.eyes - 0.12f);
    s.Flat(white & Circle({side * 6.6f, 0}, 1.15f), kInk);
    s.Flat(Circle({side * 6.6f - 0.9f, -0.6f}, 0.5f), kGleam);
    s.Stroke(lid, 1.1f, kInk);
    return white;
}

void LashedEye(Sitter& s, float side) {
    OpenEye(s, side, 2.7f);
    s.Stroke({{side * 7, -2.9f}, {side * 10.4f, -1.6f}, {side * 12.4f, -2.6f}}, 1.2f, kInk);
    Brow(s, side, 1);
}

// An open mouth full of teeth, its corners raised by `lift`.
void Teeth(Sitter& s, float halfWidth, float lift, float depth) {
    const Shape mouth =
        Blob(BothSides({{0, 13.4f}, {halfWidth, 13.4f - lift}, {0.6f * halfWidth, 12.6f + depth}, {0, 13.4f + depth}}));
    s.Flat(mouth.Grown(0.8f), kThroat);
    s.Flat(mouth, kGleam - 0.04f);
    for (float x = -9; x <= 9; x += 3) s.Flat(mouth & Line({x, 5}, {x, 22}, 0.5f), kIvory - 0.35f);
    s.Shade(Ellipse({0, 16 + depth}, 3.2f, 0.7f), 0.22f);
}

Shape Lenses(float radius) { return Circle({kEyeX + 0.4f, 0}, radius).Symmetric(0); }

}  // namespace

void Bust(Sitter& s) {
    s.Solid(Ellipse({0, 39}, 35, 16), s.look.paint - 0.22f);
    for (const float side : kSides) {
        const Shape pad = Ellipse({side * 27, 32}, 12, 8);
        s.Solid(pad, s.look.paint, 1);
        s.Decal(pad, Line({side * 20, 22}, {side * 24, 40}, 2.4f), s.look.trim);
    }
    const float neck = 0.6f * s.look.jaw + 1;
    s.Solid(Rectangle({-neck, 12}, {neck, 30}), s.look.skin - 0.22f);
    s.Solid(Polygon(BothSides({{0, 29}, {neck, 25}, {neck + 3, 20}, {neck + 6, 28}, {0, 36}})), kGunmetal, 0.5f);
    for (const float side : kSides) s.Solid(Ellipse({side * 15.4f, 2}, 2.4f, 4.4f), s.look.skin - 0.08f);
    s.Solid(s.Face(), s.look.skin);
}

void Eyes(Sitter& s) {
    for (const float side : kSides) {
        OpenEye(s, side, 2.2f);
        Brow(s, side, 2);
    }
}

void LashedEyes(Sitter& s) {
    for (const float side : kSides) LashedEye(s, side);
}

void Wink(Sitter& s) {
    LashedEye(s, -1);
    s.Stroke({{3.4f, 1.2f}, {7, -0.6f}, {11.6f, 0.8f}}, 1.4f, kInk);
    Brow(s, 1, 1);
}

void BlazingEyes(Sitter& s) {
    for (const float side : kSides) {
        const Shape eye = Polygon({{side * 3, 1.4f}, {side * 11, -2.4f}, {side * 9.4f, 1.8f}});
        s.Flat(eye.Grown(1.8f), {s.look.skin.ramp, 0.1f});
        s.Shine(eye, 3, s.look.eyes);
        s.Flat(eye, s.look.eyes + 0.4f);
        Brow(s, side, 1.8f);
    }
}

void ThreeEyes(Sitter& s) {
    const std::pair<Point, float> eyes[] = {{{-7, 1}, 5.2f}, {{7.5f, 2.5f}, 3.8f}, {{2.5f, -9}, 4.2f}};
    for (const auto& [at, radius] : eyes) {
        s.Solid(Circle(at, radius), kIvory + 0.1f);
        s.Flat(Circle(at * 0.92f, 0.55f * radius), s.look.eyes);
        s.Flat(Ellipse(at * 0.92f, 0.2f * radius, 0.45f * radius), kInk);
    }
}

void Nose(Sitter& s) {
    s.Shade(Polygon({{1.2f, -1}, {4.2f, 7.6f}, {2, 10.4f}, {-2.4f, 9.6f}, {1.6f, 7}}), 0.26f);
    s.Flat(Line({-0.7f, 1}, {-0.8f, 6.4f}, 1.3f), s.look.skin + 0.14f);
    s.Stroke({{-3.4f, 7.8f}, {-2, 8.4f}, {0, 9.2f}, {2, 8.4f}, {3.4f, 7.8f}}, 0.9f, Crease(s));
    s.Shade(Polygon({{13, 5}, {7.5f, 9}, {s.look.jaw - 2, 15}}).Symmetric(0), 0.1f);
}

void SmallNose(Sitter& s) {
    s.Shade(Polygon({{1, 1}, {2.8f, 7.6f}, {0.8f, 7.6f}}), 0.2f);
    s.Stroke({{-1.8f, 8}, {0, 8.8f}, {1.8f, 8}}, 0.8f, Crease(s));
    s.Flat(Ellipse({9, 7}, 3, 1.8f).Symmetric(0), kRed + 0.3f, 0.3f);
}

void ClownPaint(Sitter& s) {
    s.Flat(Polygon({{kEyeX, -10}, {kEyeX + 3.4f, 0}, {kEyeX, 8.5f}, {kEyeX - 3.4f, 0}}).Symmetric(0), kBlue);
    s.Flat(Blob(BothSides({{0, 11}, {12, 6.5f}, {9.5f, 17.5f}, {0, 21.5f}})), kRed);
    s.Solid(Circle({0, 6}, 3.4f), kRed + 0.08f, 1);
}

void Smirk(Sitter& s) {
    s.Stroke({{-5, 14.2f}, {0, 14.6f}, {4, 13.9f}, {6.4f, 12.4f}}, 1.1f, Crease(s) - 0.1f);
    s.Shade(Ellipse({0.4f, 17.4f}, 3, 0.8f), 0.24f);
}

void Frown(Sitter& s) {
    s.Stroke({{-6, 15.8f}, {-3, 14.2f}, {3, 14.2f}, {6, 15.8f}}, 1.2f, Crease(s) - 0.1f);
    s.Shade(Ellipse({0, 17.4f}, 3.4f, 0.8f), 0.24f);
}

void Lips(Sitter& s) {
    s.Flat(Blob(BothSides({{0, 12.8f}, {1.8f, 12.2f}, {5.2f, 13.6f}, {2.6f, 16.4f}, {0, 16.8f}})), kRed);
    s.Stroke({{-5.4f, 13.4f}, {0, 14.3f}, {5.6f, 13.1f}}, 0.8f, kThroat);
    s.Flat(Line({-1.6f, 15.5f}, {0.2f, 15.6f}, 0.7f), kRed + 0.35f);
}

void Grin(Sitter& s) { Teeth(s, 7, 1.4f, 3.6f); }
void HugeGrin(Sitter& s) { Teeth(s, 10, 4.4f, 5.4f); }

void Snarl(Sitter& s) {
    Teeth(s, 7, -1.4f, 3.8f);
    s.Flat(Line({-6.4f, 15.3f}, {6.4f, 15.3f}, 0.6f), kCoal);
}

void BuckTeeth(Sitter& s) {
    for (const float x : {-2.4f, 0.4f}) s.Solid(Rectangle({x, 14.2f}, {x + 2, 17}), kGleam);
    s.Stroke({{-6.4f, 12}, {-3, 13.6f}, {3, 13.6f}, {6.4f, 12}}, 1.1f, kThroat);
}

void Ooze(Sitter& s) {
    const Shape drips = Line({-9, 15}, {-9, 25}, 5) | Line({1, 18}, {1, 26}, 4) | Line({10, 14}, {11, 22}, 5);
    s.Solid(s.Face() | drips | Circle({-10, -14}, 6) | Circle({14, -7}, 4.5f), s.look.skin, 1);
    const Shape maw = Blob({{-9, 11}, {-3, 12.5f}, {3, 10.5f}, {9, 11}, {6, 17}, {0, 16.5f}, {-5, 18.5f}});
    s.Flat(maw, s.look.skin - 0.4f);
    s.Flat(Line({-3, 11}, {-3, 15}, 2) | Line({4, 10}, {4, 13.5f}, 1.8f), s.look.skin);
}

void Stubble(Sitter& s) {
    const Shape chin = Blob(BothSides({{0, 10.6f}, {6, 11}, {11, 9}, {19, 2}, {18, 24}, {0, 27}}));
    s.Flat(s.Face() & chin, s.look.skin - 0.45f, 0.36f);
}

void Moustache(Sitter& s) {
    s.Solid(Blob(BothSides({{0, 10.6f}, {5, 10.4f}, {9, 13.5f}, {9.4f, 20.5f}, {6.4f, 15}, {0, 13}})), s.look.hair);
}

void Goatee(Sitter& s) {
    s.Stroke({{-7.4f, 13}, {-4, 11}, {4, 11}, {7.4f, 13}}, 1.3f, s.look.hair - 0.1f);
    s.Solid(Polygon(BothSides({{0, 19.6f}, {3, 20}, {2.4f, 24}, {0, 27}})), s.look.hair);
}

void Beard(Sitter& s) {
    s.Solid(Polygon(BothSides({{0, 10},
                               {6, 10.5f},
                               {11, 8.5f},
                               {15, 3},
                               {17, 16},
                               {14, 16},
                               {13, 26},
                               {9, 23},
                               {6, 32},
                               {3, 28},
                               {0, 35}})),
            s.look.hair);
    for (const float x : {-10.0f, -4.0f, 4.0f, 10.0f}) s.Flat(Line({x, 20}, {0.9f * x, 24}, 0.7f), s.look.hair - 0.4f);
}

void Fringe(Sitter& s) {
    s.Solid(Polygon({{-15, -18},
                     {15, -18},
                     {15, 2},
                     {11.5f, -8},
                     {7, -10},
                     {3, -6.5f},
                     {2, -10},
                     {-5, -6.5f},
                     {-5, -9.5f},
                     {-12, -6},
                     {-15, 3}}),
            s.look.hair, 0.5f);
}

void Tresses(Sitter& s) {
    for (const float side : kSides) {
        const auto at = [side](float x, float y) { return Point{side * x, y}; };
        s.Solid(Blob({at(14, -8), at(21, 0), at(23, 16), at(28, 27), at(19, 31), at(12, 25), at(14, 12)}), s.look.hair,
                0.6f);
        s.Stroke({at(17, 8), at(17, 20), at(21, 28)}, 0.8f, s.look.hair - 0.25f);
    }
}

void Braids(Sitter& s) {
    for (const float side : kSides) {
        for (int knot = 7; knot >= 0; --knot) {
            const Point at{side * (17 + 0.5f * knot + knot % 2), 4.6f * knot - 2};
            s.Solid(Ellipse(at, 4.2f, 2.9f).Turned(knot % 2 == 0 ? 30 : -30, at), s.look.hair, 0.6f);
        }
    }
}

void Locks(Sitter& s) {
    for (const float side : kSides) {
        for (const float out : {10.0f, 5.0f, 0.0f}) {
            const Point tip{side * (17 + 1.2f * out), 24 - 0.7f * out};
            s.Solid(Polyline(Curve({{side * 14, -12}, {side * (16 + 0.8f * out), 2}, tip}), 3.6f), s.look.hair);
            s.Solid(Circle(tip, 2), out == 5 ? kRed : kGold, 1);
        }
    }
}

void Freckles(Sitter& s) {
    for (const Point at : {Point{6, 7}, {8.5f, 8.4f}, {10.6f, 6.6f}}) s.Shade(Circle(at, 0.6f).Symmetric(0), 0.4f);
}

void Jowls(Sitter& s) {
    s.Flat(Circle({11.5f, 8}, 3.8f).Symmetric(0), kRed + 0.28f, 0.5f);
    s.Stroke({{-9, 19}, {0, 21}, {9, 19}}, 0.8f, Crease(s) + 0.1f);
}

void Scar(Sitter& s) {
    s.Flat(Line({-11, 3}, {-8, 13}, 1), kRed - 0.2f);
    for (const float y : {5.5f, 9.5f})
        s.Flat(Line({0.3f * y - 13.6f, y + 0.5f}, {0.3f * y - 10.2f, y - 0.5f}, 0.7f), kRed - 0.2f);
}

void Shades(Sitter& s) {
    const Shape lenses = Polygon({{2.4f, -2}, {12.8f, -2.4f}, {11.4f, 3}, {4.4f, 3.2f}}).Grown(1).Symmetric(0);
    s.Solid(lenses | Line({-15, -2.4f}, {15, -2.4f}, 1), s.look.trim);
    s.Flat(lenses.Grown(-0.4f), {s.look.eyes.ramp, 0.16f});
    for (const float x : {-9.0f, 6.0f}) s.Flat(lenses & Line({x + 2, -3}, {x - 1, 4}, 1.6f), s.look.eyes + 0.2f, 0.8f);
}

void Spectacles(Sitter& s) {
    s.Flat(Lenses(5.4f), kCyan + 0.3f, 0.3f);
    s.Flat(Lenses(5.6f).Outline(1.5f) | Line({-1.5f, -1}, {1.5f, -1}, 1.4f), kInk);
}

void Monocle(Sitter& s) {
    s.Solid(Circle({kEyeX, 0}, 5.4f), kGold, 1);
    s.Flat(Circle({kEyeX, 0}, 3.8f), kRed - 0.2f);
    s.Shine(Circle({kEyeX, 0}, 1.2f), 4, kOrange + 0.2f);
}

void EyePatch(Sitter& s) {
    s.Flat(Line({-14, -10}, {14.5f, 2}, 1.4f), kInk);
    s.Solid(Ellipse({kEyeX, 0.4f}, 4.4f, 3.8f), kCoal - 0.06f, 0.6f);
}

void SlitVisor(Sitter& s) {
    s.Solid(Polygon(BothSides({{0, -3}, {17, -6}, {17, 3}, {0, 5.5f}})), kCoal - 0.08f, 0.5f);
    const Shape slit = Polyline({{-13, -1.4f}, {0, 1.2f}, {13, -1.4f}}, 1.6f);
    s.Shine(slit, 4.5f, s.look.eyes);
    s.Shine(Circle({4, 0.4f}, 1.4f), 7, kOrange + 0.3f);
}

void JawGuard(Sitter& s) {
    s.Solid(Polygon(BothSides({{0, 5}, {5, 8}, {16.5f, 6}, {14, 19}, {6, 26}, {0, 27}})), s.look.paint - 0.08f, 1);
    for (const float x : {-6.0f, -2.0f, 2.0f, 6.0f})
        s.Flat(Line({x, 13}, {0.8f * x, 22 - 0.3f * std::abs(x)}, 1.6f), kInk);
}

void Respirator(Sitter& s) {
    s.Solid(Blob(BothSides({{0, 3.5f}, {6, 7}, {13, 10}, {10, 22}, {0, 26}})), kCoal, 0.6f);
    for (const Point at : {Point{-13, 18}, {13, 18}, {0, 17}}) {
        s.Solid(Circle(at, 5.4f), at.x == 0 ? kSteel : s.look.trim, 1);
        s.Flat(Circle(at, 3.5f), kInk);
        for (const float y : {-2.0f, 0.0f, 2.0f}) s.Flat(Line(at + Point{-2.4f, y}, at + Point{2.4f, y}, 0.7f), kSteel);
    }
}

void Cigar(Sitter& s) {
    s.Solid(Line({5, 15.4f}, {16, 18}, 3), kLeather);
    s.Shine(Circle({17, 18.2f}, 1.5f), 3, kOrange);
    s.Flat(Polyline(Curve({{19, 15}, {23, 11}, {22, 6}, {27, 1}}), 1.8f), kIvory, 0.5f);
}

void Microphone(Sitter& s) {
    s.Solid(Polyline(Curve({{-20, 6}, {-17, 15}, {-10, 18}}), 1), kSteel);
    s.Solid(Line({-10.5f, 18}, {-8, 18}, 3.2f), kCoal, 1);
}

}  // namespace datagen::feature
