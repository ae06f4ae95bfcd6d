#include "datagen/kit/drawing/lettering.h"
#include "datagen/screens/features.h"

namespace datagen::feature {
namespace {

using namespace hue;

constexpr float kSides[] = {-1, 1};

// The crown that most helmets share, and which their paintwork lies on.
Shape Shell() { return Ellipse({0, -5}, 21.5f, 23); }
Shape Above(float y) { return Rectangle({-40, -40}, {40, y}); }

// The points as they are for the right side, mirrored for the left.
std::vector<Point> OnSide(float side, std::vector<Point> points) {
    for (Point& point : points) point.x *= side;
    return points;
}

void Wear(Sitter& s, const Shape& helmet) {
    s.Shade(s.Face() & helmet.Moved({0.8f, 2.4f}), 0.28f);
    s.Solid(helmet, s.look.paint, 1);
}

void WearAroundFace(Sitter& s, const Shape& outside, const Shape& opening) {
    Wear(s, outside - opening);
    s.Decal(outside - opening, opening.Grown(1.5f), s.look.trim);
}

void Paintwork(Sitter& s, const Shape& figure) { s.Decal(Shell(), figure & Above(-12.4f), s.look.trim); }

}  // namespace

void JetHelmet(Sitter& s) {
    WearAroundFace(s, Blob(BothSides({{0, -28}, {15, -22}, {21.5f, -6}, {21, 9}, {15, 19}, {0, 14}})),
                   Blob(BothSides({{0, -10.5f}, {11, -9.5f}, {15, -2}, {14.5f, 12}, {12, 25}, {0, 28}})));
}

void PeakedHelmet(Sitter& s) {
    const Shape cheeks = Polygon(BothSides({{0, -8}, {21.4f, -8}, {22, 10}, {13, 23}, {0, 10}}));
    WearAroundFace(s, Shell() | cheeks,
                   Polygon(BothSides({{0, -6}, {6, -10}, {15, -9}, {15, 6}, {11.5f, 14}, {12, 30}, {0, 30}})));
}

void Skullcap(Sitter& s) {
    Wear(s, Shell() & Above(-9));
    s.Solid(Polyline(Curve({{-20, -8}, {0, -10.5f}, {20, -8}}), 3.6f), s.look.trim, 1);
    for (float x = -15; x <= 15; x += 6) s.Flat(Circle({x, x * x / 160 - 10.5f}, 0.7f), kInk);
}

void BrimmedHelmet(Sitter& s) {
    s.Flat(Polyline({{15.4f, -8}, {s.look.jaw + 1, 16}}, 1.6f).Symmetric(0), kLeather - 0.15f);
    Wear(s, Shell() & Above(-8));
    const Shape brim = Blob(BothSides({{0, -12}, {16, -11}, {25.5f, -5}, {16, -6.5f}, {0, -8}}));
    s.Shade(s.Face() & brim.Moved({0, 2.4f}), 0.2f);
    s.Solid(brim, s.look.paint - 0.06f, 0.4f);
}

void FlaredHelmet(Sitter& s) {
    for (const float side : kSides) {
        for (const float y : {8.0f, 1.0f, -6.0f}) {
            s.Solid(Polygon(OnSide(side, {{15, y - 2}, {23 + 0.5f * y, y - 2}, {27 + 0.5f * y, y + 8}, {15, y + 6}})),
                    s.look.paint - 0.05f, 0.6f);
        }
    }
    Wear(s, Shell() & Above(-7));
    s.Solid(Polyline({{-21, -9}, {0, -6}, {21, -9}}, 2.2f), s.look.trim, 1);
}

void BrainDome(Sitter& s) {
    constexpr Hue kPink{&ramp::kRed, 0.8f};
    const Shape glass = Ellipse({0, -16}, 22, 18) & Above(-9);
    s.Solid(glass, kCyan - 0.25f);
    for (const Point lobe : {Point{4, -26}, {11, -23}, {15, -16}, {4, -19}, {10, -13}, {3.6f, -12}}) {
        for (const float side : kSides) {
            const Point at{side * lobe.x, lobe.y};
            s.Solid(Ellipse(at, 4.2f, 3.8f), kPink);
            s.Stroke({at + Point{-2.5f, 1}, at + Point{0, -0.6f}, at + Point{2, 1.2f}}, 0.7f, kPink - 0.45f);
        }
    }
    s.Flat(Arc({0, -13}, 17.4f, 18.8f, 205, 250), kIvory + 0.14f, 0.8f);
    s.Solid(Rectangle({-21, -11.5f}, {21, -7}, 2), s.look.paint, 1);
    for (float x = -15; x <= 15; x += 6) s.Shine(Circle({x, -9.2f}, 0.8f), 1.5f, s.look.trim);
}

void Bubble(Sitter& s) {
    const Shape glass = Circle({0, -1}, 27);
    s.Flat(glass, kCyan + 0.2f, 0.14f);
    s.Flat(glass.Outline(1.2f), kCyan + 0.25f);
    s.Flat(Arc({0, -1}, 22, 24.4f, 200, 245) | Arc({0, -1}, 23, 24.4f, 15, 45), kIvory + 0.14f, 0.8f);
    s.Solid(Polyline(Curve({{-17, 22}, {0, 27.5f}, {17, 22}}), 5), s.look.trim, 1);
}

void Stripes(Sitter& s) { Paintwork(s, Line({3, -30}, {3.4f, -8}, 3.6f).Symmetric(0)); }

void Bolt(Sitter& s) {
    s.Solid(Polygon({{7, -33}, {-6, -19}, {-0.5f, -19}, {-5, -9}, {8, -23}, {2, -23}}), kGold + 0.25f, 1);
}

void Coin(Sitter& s) {
    s.Solid(Circle({0, -20}, 7.4f), s.look.trim, 1);
    s.Flat(Text("$", {0, -20.4f}, {.height = 9.4f}), kIvory + 0.14f);
}

void Chevrons(Sitter& s) {
    for (const float y : {-24.0f, -19.0f}) Paintwork(s, Polyline({{-6, y + 4}, {0, y}, {6, y + 4}}, 2.2f));
}

void RaisedVisor(Sitter& s) {
    s.Solid(Blob(BothSides({{0, -19}, {14, -17}, {20.5f, -8}, {13, -10.5f}, {0, -11}})), kOrange, 1.4f);
    for (const float side : kSides) s.Solid(Circle({side * 20.5f, -5}, 2.6f), kSteel, 1);
}

void Goggles(Sitter& s) {
    s.Decal(Shell(), Rectangle({-25, -18}, {25, -13}), kLeather, 0);
    for (const float side : kSides) {
        s.Solid(Ellipse({side * 7.4f, -16.5f}, 6.8f, 5.6f), kGold, 1);
        s.Solid(Ellipse({side * 7.4f, -16.5f}, 4.4f, 3.3f), kCyan, 1.4f);
    }
}

void Lamp(Sitter& s) {
    s.Solid(Circle({0, -19}, 6.4f), kSteel, 1);
    s.Solid(Circle({0, -19}, 4.2f), kOrange + 0.35f);
    s.Shine(Circle({0, -19}, 2), 12, kOrange + 0.3f);
}

void Earphones(Sitter& s) {
    for (const float side : kSides) {
        s.Solid(Ellipse({side * 19.5f, 1}, 4.6f, 9), kCoal, 0.5f);
        s.Solid(Ellipse({side * 22.5f, 1}, 3.4f, 6.6f), s.look.trim, 1);
    }
}

void Aerials(Sitter& s) {
    for (const float side : kSides) {
        const Point tip{side * 27, -24 + 4 * side};
        s.Solid(Line({side * 22, -5}, tip, 1.1f), kSteel + 0.2f);
        s.Solid(Circle(tip, 2.2f), kRed + 0.1f, 1);
    }
}

void Wings(Sitter& s) {
    for (const float side : kSides) {
        for (const Point tip : {Point{27, -29}, {30.5f, -19}, {30, -10}}) {
            s.Solid(Polygon(OnSide(side, {{19, -8}, tip, tip + Point{0, 7}, {21, 1}})), kIvory);
        }
        s.Solid(Circle({side * 20.5f, -1}, 3.6f), kGold, 1);
    }
}

void Horns(Sitter& s) {
    for (const float side : kSides) {
        s.Solid(Blob(OnSide(side, {{16, -20}, {23, -23}, {24.5f, -34}, {30, -24}, {27, -15}, {19, -12}})),
                {&ramp::kEarth, 0.95f}, 0.5f);
        s.Solid(Line({side * 16, -20.5f}, {side * 19.6f, -12.5f}, 2.4f), s.look.trim, 1);
    }
}

void CatEars(Sitter& s) {
    for (const float side : kSides) {
        const Shape ear = Polygon(OnSide(side, {{7, -25}, {22, -34}, {20, -14}}));
        s.Solid(ear, s.look.paint, 0.5f);
        s.Flat(ear.Grown(-2), s.look.trim);
    }
}

void Spikes(Sitter& s) {
    for (const float degrees : {-62.0f, 62.0f, -32.0f, 32.0f, 0.0f}) {
        const Shape spike = Polygon({{-3.2f, -22}, {0, -36}, {3.2f, -22}, {0, -20}});
        s.Solid(spike.Turned(degrees, {0, -4}), s.look.trim + 0.08f, 1);
    }
}

void Crest(Sitter& s) {
    Paintwork(s, Polygon({{5, -12}, {19, -24}, {20, -17}}).Symmetric(0));
    s.Solid(Polygon(BothSides({{0, -35}, {3, -27}, {0, -10}})), s.look.trim, 1);
}

void Crescent(Sitter& s) {
    s.Solid(Ellipse({0, -28}, 19, 16) - Ellipse({0, -32}, 16, 14), kGold, 0.4f);
    s.Solid(Polygon(RegularCorners(4, 4.2f, 0, {0, -14})), s.look.trim, 1);
}

void Propeller(Sitter& s) {
    Paintwork(s, Polygon({{0, -29}, {7, -10}, {-7, -10}}) | Polygon({{6, -29}, {22, -22}, {18, -10}}).Symmetric(0));
    for (const float side : kSides) s.Solid(Ellipse({side * 7.5f, -31.5f - side}, 7, 1.6f), kSteel + 0.2f, 1);
    s.Solid(Line({0, -32}, {0, -28}, 2.4f), kRed, 1);
}

}  // namespace datagen::feature
