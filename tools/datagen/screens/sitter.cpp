#include "datagen/screens/sitter.h"

namespace datagen {
namespace {

constexpr Point kBetweenEyes{40, 43};
constexpr float kZoom = 1.17f;

// Lit as the egg that fits its box, from the upper left, with a thin reflected light down the far side.
Paint Rounded(const Shape& shape, Hue hue, float gloss) {
    const Point centre = (shape.low + shape.high) * 0.5f, radius = (shape.high - shape.low) * 0.5f;
    return [=](Point p) {
        const Point slope{(p.x - centre.x) / radius.x, (p.y - centre.y) / radius.y};
        const float fromLight = Length(slope - Point{-0.35f, -0.4f});
        const float round = 0.1f - 0.08f * fromLight - 0.13f * SmoothStep(0.85f, 1.15f, fromLight);
        const float highlight = gloss * 0.42f * SmoothStep(0.26f, 0.06f, Length(slope - Point{-0.4f, -0.55f}));
        const float upperEdge = Saturate(0.5f + shape.distance(p - Point{0.7f, 1.1f}));
        const float farEdge = Saturate(0.5f + shape.distance(p + Point{1.3f, -0.2f}));
        return (hue + round + highlight + (0.05f + 0.1f * gloss) * upperEdge + 0.12f * farEdge).Colour();
    };
}

}  // namespace

Sitter::Sitter(Canvas& canvas, const Likeness& likeness, float tiltDegrees)
    : look(likeness), canvas_(canvas), tilt_(tiltDegrees) {}

void Sitter::Flat(const Shape& shape, Hue hue, float cover) { canvas_.Fill(Placed(shape), Faded(hue.Colour(), cover)); }

void Sitter::Stroke(const std::vector<Point>& through, float width, Hue hue) {
    Flat(Polyline(Curve(through), width), hue);
}

void Sitter::Shade(const Shape& shape, float depth) {
    canvas_.Fill(Placed(shape), Rgba{1 - 0.8f * depth, 1 - depth, 1 - depth}, Blend::kMultiply);
}

void Sitter::Shine(const Shape& shape, float reach, Hue hue) { canvas_.Glow(Placed(shape), reach, hue.Colour()); }

void Sitter::Solid(const Shape& shape, Hue hue, float gloss) {
    const Shape placed = Placed(shape);
    canvas_.Fill(placed.Grown(0.95f), (*hue.ramp)(0.02f));
    canvas_.Fill(placed, Rounded(placed, hue, gloss));
}

void Sitter::Decal(const Shape& solid, const Shape& figure, Hue hue, float gloss) {
    canvas_.Fill(Placed(solid & figure), Rounded(Placed(solid), hue, gloss));
}

Shape Sitter::Face() const {
    const float jaw = look.jaw, cheek = std::max(14.5f, jaw);
    return Blob(BothSides({{0, -19}, {12, -14}, {14.5f, -3}, {cheek, 6}, {jaw, 15}, {0.55f * jaw, 21.5f}, {0, 23}}));
}

Shape Sitter::Placed(const Shape& shape) const { return shape.Scaled(kZoom).Turned(tilt_, {}).Moved(kBetweenEyes); }

Shape Blob(const std::vector<Point>& through) { return Polygon(Curve(through, true)); }

std::vector<Point> BothSides(std::vector<Point> rightHalf) {
    for (auto i = std::ssize(rightHalf) - 1; i >= 0; --i) {
        if (rightHalf[i].x != 0) rightHalf.push_back({-rightHalf[i].x, rightHalf[i].y});
    }
    return rightHalf;
}

}  // namespace datagen
