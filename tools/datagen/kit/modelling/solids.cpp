#include <algorithm>

#include "datagen/kit/drawing/shape.h"
#include "datagen/kit/modelling/model.h"

namespace datagen {
namespace {

// Leaves out a triangle without area, such as the half of a quadrilateral that meets a tip.
void AddTriangle(Model& model, const Corner& a, const Corner& b, const Corner& c) {
    static const auto plain = std::make_shared<const Material>();
    Facet facet{{a, b, c}, plain};
    const float size = DistanceSquared(a.position, b.position) + DistanceSquared(a.position, c.position);
    if (facet.Area() <= 1e-5f * size) return;
    for (Corner& corner : facet.corners) corner.normal = facet.Normal();
    model.facets.push_back(facet);
}

// Whether the corner can be cut off the polygon as a triangle.
bool IsEar(const std::vector<Vec3>& corners, std::size_t tip, const Vec3& facing) {
    const std::size_t count = corners.size();
    const Vec3 &a = corners[(tip + count - 1) % count], &b = corners[tip], &c = corners[(tip + 1) % count];
    const auto turn = [&](const Vec3& from, const Vec3& to, const Vec3& p) {
        return Dot(Cross(to - from, p - from), facing);
    };
    return turn(a, b, c) >= 0 && std::ranges::none_of(corners, [&](const Vec3& p) {
               return p != a && p != b && p != c && turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
           });
}

// Negative when the faces look inward.
float Volume(const Model& model) {
    float volume = 0;
    for (const Facet& facet : model.facets) volume += Dot(facet.Centre(), facet.Normal()) * facet.Area() / 3;
    return volume;
}

}  // namespace

Model Sheet(const std::vector<Vec3>& corners) {
    Vec3 facing;
    for (std::size_t i = 2; i < corners.size(); ++i)
        facing += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);

    Model model;
    for (std::vector<Vec3> left = corners; left.size() >= 3;) {
        const std::size_t count = left.size();
        std::size_t tip = 0;
        while (tip + 1 < count && !IsEar(left, tip, facing)) ++tip;
        AddTriangle(model, {left[(tip + count - 1) % count]}, {left[tip]}, {left[(tip + 1) % count]});
        left.erase(left.begin() + tip);
    }
    return model;
}

Model Loft(const std::vector<std::vector<Vec3>>& rings, Ends ends) {
    const int sides = static_cast<int>(rings.front().size()), spans = static_cast<int>(rings.size()) - 1;
    const auto corner = [&](int ring, int side) {
        return Corner{rings[ring][side % sides], {}, {1.0f * side / sides, 1.0f * ring / spans}};
    };
    Model skin;
    for (int ring = 0; ring < spans; ++ring) {
        for (int side = 0; side < sides; ++side) {
            AddTriangle(skin, corner(ring, side), corner(ring, side + 1), corner(ring + 1, side + 1));
            AddTriangle(skin, corner(ring, side), corner(ring + 1, side + 1), corner(ring + 1, side));
        }
    }
    const Model closed = skin + Sheet(rings.front()).InsideOut() + Sheet(rings.back());
    const Model& model = ends == Ends::kClosed ? closed : skin;
    return Volume(closed) < 0 ? model.InsideOut() : model;
}

Model Hull(const std::vector<Point>& section, const std::vector<Station>& stations, Ends ends) {
    std::vector<std::vector<Vec3>> rings;
    for (const Station& station : stations) {
        std::vector<Vec3>& ring = rings.emplace_back();
        for (const Point p : section)
            ring.push_back({p.x * station.scaleX, p.y * station.scaleY + station.y, station.z});
    }
    return Loft(rings, ends);
}

Model Extrusion(const std::vector<Point>& outline, float fromZ, float toZ) {
    return Hull(outline, {{fromZ, 1, 1}, {toZ, 1, 1}});
}

Model Lathe(const std::vector<Point>& profile, int sides, Ends ends) {
    std::vector<std::vector<Vec3>> rings;
    for (const auto& [radius, y] : profile) {
        std::vector<Vec3>& ring = rings.emplace_back();
        for (const Point p : RegularCorners(sides, radius, 90 + 180.0f / sides)) ring.push_back({p.x, y, p.y});
    }
    return Loft(rings, ends);
}

Model Box(const Vec3& low, const Vec3& high) {
    return Extrusion({{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}}, low.z, high.z);
}

Model Tube(const Vec3& from, const Vec3& to, float fromRadius, float toRadius, int sides, Ends ends) {
    const Vec3 along = to - from;
    const float lean = AngleOf({along.y, Length({along.x, along.z})}), heading = AngleOf({along.z, along.x});
    return Lathe({{fromRadius, 0}, {toRadius, along.Length()}}, sides, ends).TurnedX(lean).TurnedY(heading).Moved(from);
}

Model Sphere(float radius, int sides) {
    const int bands = std::max(sides / 2, 2);
    std::vector<Point> profile{{0, radius}};
    for (int band = 1; band < bands; ++band) profile.push_back(Polar(90 - 180.0f * band / bands, radius));
    profile.push_back({0, -radius});
    return Lathe(profile, sides).Smoothed(80);
}

Model Torus(float radius, float thickness, int sides, int tubeSides) {
    std::vector<Point> profile = RegularCorners(tubeSides, thickness / 2, 180.0f / tubeSides, {radius, 0});
    profile.push_back(profile.front());
    return Lathe(profile, sides, Ends::kOpen);
}

}  // namespace datagen
