#include "datagen/models/coat.h"

#include <optional>

#include "datagen/kit/drawing/lettering.h"

namespace datagen {
namespace {

constexpr float kEverywhere = 1000;

std::optional<Point> Project(View view, const Vec3& p, const Vec3& normal) {
    constexpr float kFacing = 0.45f;
    const auto where = [](bool facing, Point point) { return facing ? std::optional{point} : std::nullopt; };
    switch (view) {
        case View::kPlan: return Point{p.x, p.z};
        case View::kProfile: return Point{p.z, p.y};
        case View::kDeck: return where(normal.y > kFacing, {p.x, p.z});
        case View::kFlank: return where(std::abs(normal.x) > kFacing, {p.z, p.y});
        case View::kRear: return where(normal.z < -kFacing, {p.x, p.y});
        case View::kFront: return where(normal.z > kFacing, {-p.x, p.y});
        case View::kFaces: return where(std::abs(normal.z) > kFacing, {normal.z < 0 ? p.x : -p.x, p.y});
    }
    return std::nullopt;
}

bool Covers(const Shape& figure, Point p) {
    return p.x >= figure.low.x && p.x <= figure.high.x && p.y >= figure.low.y && p.y <= figure.high.y &&
           figure.distance(p) < 0;
}

// The light stays on a machine as it turns, so it falls on the front and on the back alike.
float LevelInLight(const Ink& colour, Vec3 normal) {
    static const Vec3 toSun = Vec3{-0.35f, 0.8f, 0.45f}.Normalized();
    static const Vec3 toGlint = Vec3{-0.3f, 0.72f, 0.62f}.Normalized();
    normal.z = std::abs(normal.z);
    const float diffuse = 0.62f + 0.16f * normal.y + 0.32f * std::max(Dot(normal, toSun), 0.0f);
    float glint = std::max(Dot(normal, toGlint), 0.0f);
    for (int squaring = 0; squaring < 4; ++squaring) glint *= glint;
    return colour.level * diffuse + 0.36f * colour.gloss * glint;
}

}  // namespace

Coat Coat::With(View view, const Shape& figure, Ink colour) const {
    Coat coat = *this;
    coat.layers_.insert(coat.layers_.begin(), {view, figure, colour});
    return coat;
}

Coat Coat::Hoop(float fromY, float toY, Ink colour) const {
    return With(View::kProfile, Rectangle({-kEverywhere, fromY}, {kEverywhere, toY}), colour);
}

Coat Coat::Band(float fromZ, float toZ, Ink colour) const {
    return With(View::kProfile, Rectangle({fromZ, -kEverywhere}, {toZ, kEverywhere}), colour);
}

Coat Coat::Lamp(View view, Point centre, float radius, const Gradient& colours) const {
    constexpr Point kRings[] = {{1, 0.36f}, {0.84f, 0.56f}, {0.64f, 0.76f}, {0.4f, 0.97f}};  // radius and level
    Coat coat = *this;
    for (const auto& [share, level] : kRings)
        coat = coat.With(view, Circle(centre, radius * share), ink::Lamp(colours, level));
    return coat;
}

Rgba Coat::operator()(const Vec3& position, const Vec3& normal) const {
    Ink colour = base_;
    float glaze = 1;
    for (const Layer& layer : layers_) {
        const std::optional<Point> place = Project(layer.view, position, normal);
        if (!place || !Covers(layer.figure, *place)) continue;
        if (layer.colour.ramp) {
            colour = layer.colour;
            break;
        }
        glaze *= layer.colour.level;
    }
    return (*colour.ramp)(glaze * (colour.glows ? colour.level : LevelInLight(colour, normal)));
}

Model operator*(const Model& model, const Coat& coat) { return model.Painted({coat, 0, 1}).Pinned(); }

Shape Hatched(const Shape& figure, float period, float degrees) {
    const auto bars = [period, across = Polar(degrees)](Point p) {
        return std::abs(std::remainder(Dot(p, across), period)) - period / 4;
    };
    return figure & Shape{bars, figure.low, figure.high};
}

Shape Legend(std::string_view text, Point centre, float height) {
    const Shape letters = Text(text, {}, {.height = height});
    const auto upright = [letters](Point p) { return letters.distance({p.x, -p.y}); };
    return Shape{upright, {letters.low.x, -letters.high.y}, {letters.high.x, -letters.low.y}}.Moved(centre);
}

std::vector<Point> StarCorners(int points, float outerRadius, float innerRadius) {
    std::vector<Point> corners;
    corners.reserve(2 * points);
    for (int i = 0; i < 2 * points; ++i)
        corners.push_back(Polar(90 + 180.0f * i / points, i % 2 ? innerRadius : outerRadius));
    return corners;
}

Shape Star(Point centre, int points, float outerRadius, float innerRadius) {
    return Polygon(StarCorners(points, outerRadius, innerRadius)).Moved(centre);
}

}  // namespace datagen
