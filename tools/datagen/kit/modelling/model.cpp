#include "datagen/kit/modelling/model.h"

#include <algorithm>
#include <utility>

namespace datagen {
namespace {

template <class Edit>
Model WithCorners(Model model, Edit edit) {
    for (Facet& facet : model.facets) {
        for (Corner& corner : facet.corners) edit(corner);
    }
    return model;
}

// Turns the axis `from` towards the axis `to`.
Model Turned(const Model& model, float Vec3::*from, float Vec3::*to, float degrees) {
    return WithCorners(model, [=](Corner& corner) {
        for (Vec3* v : {&corner.position, &corner.normal}) {
            const Point turned = Rotated({v->*from, v->*to}, degrees);
            v->*from = turned.x;
            v->*to = turned.y;
        }
    });
}

Model Rewound(Model model) {
    for (Facet& facet : model.facets) std::swap(facet.corners[1], facet.corners[2]);
    return model;
}

float CornerAngle(const Facet& facet, int corner) {
    const auto edge = [&](int step) {
        return (facet.corners[(corner + step) % 3].position - facet.corners[corner].position).Normalized();
    };
    return std::acos(std::clamp(Dot(edge(1), edge(2)), -1.0f, 1.0f));
}

void Split(const Facet& facet, float longestEdge, std::vector<Facet>& pieces) {
    const auto length = [&](int edge) {
        return Distance(facet.corners[edge].position, facet.corners[(edge + 1) % 3].position);
    };
    const int edge = std::max({0, 1, 2}, [&](int a, int b) { return length(a) < length(b); }), next = (edge + 1) % 3;
    if (length(edge) <= longestEdge) return pieces.push_back(facet);

    const Corner middle = Mix(facet.corners[edge], facet.corners[next], 0.5f);
    for (const int replaced : {edge, next}) {
        Facet half = facet;
        half.corners[replaced] = middle;
        Split(half, longestEdge, pieces);
    }
}

Vec3 AreaVector(const Facet& facet) {
    const auto& [a, b, c] = facet.corners;
    return Cross(b.position - a.position, c.position - a.position) / 2;
}

}  // namespace

Corner Mix(const Corner& from, const Corner& to, float t) {
    const auto mixed = [&](auto Corner::*field) { return from.*field + (to.*field - from.*field) * t; };
    return {mixed(&Corner::position), mixed(&Corner::normal).Normalized(), mixed(&Corner::uv),
            mixed(&Corner::pinnedPosition), mixed(&Corner::pinnedNormal)};
}

Vec3 Facet::Normal() const { return AreaVector(*this).Normalized(); }

float Facet::Area() const { return AreaVector(*this).Length(); }

Model Model::Painted(Material material) const {
    const auto shared = std::make_shared<const Material>(std::move(material));
    Model model = *this;
    for (Facet& facet : model.facets) facet.material = shared;
    return model;
}

Model Model::Smoothed(float creaseDegrees) const {
    constexpr float kSamePlace = 1e-3f;
    const float flatEnough = Polar(creaseDegrees).x;
    Model model = *this;
    for (Facet& facet : model.facets) {
        for (Corner& corner : facet.corners) {
            Vec3 sum;
            for (const Facet& other : facets) {
                for (int i = 0; i < 3; ++i) {
                    if (DistanceSquared(other.corners[i].position, corner.position) > kSamePlace) continue;
                    if (Dot(other.Normal(), facet.Normal()) > flatEnough) sum += other.Normal() * CornerAngle(other, i);
                }
            }
            corner.normal = sum.Normalized();
        }
    }
    return model;
}

Model Model::Mapped(const std::function<Point(const Vec3&)>& uvAt) const {
    return WithCorners(*this, [&](Corner& corner) { corner.uv = uvAt(corner.position); });
}

Model Model::Pinned() const {
    Model model = *this;
    for (Facet& facet : model.facets) {
        if (std::exchange(facet.pinned, true)) continue;
        for (Corner& corner : facet.corners) {
            corner.pinnedPosition = corner.position;
            corner.pinnedNormal = corner.normal;
        }
    }
    return model;
}

Model Model::Moved(const Vec3& offset) const {
    return WithCorners(*this, [&](Corner& corner) { corner.position += offset; });
}

Model Model::Scaled(const Vec3& factors) const {
    const Model model = WithCorners(*this, [&](Corner& corner) {
        corner.position = MulComponents(corner.position, factors);
        corner.normal = MulComponents(corner.normal, {1 / factors.x, 1 / factors.y, 1 / factors.z}).Normalized();
    });
    return factors.x * factors.y * factors.z < 0 ? Rewound(model) : model;
}

Model Model::TurnedX(float degrees) const { return Turned(*this, &Vec3::y, &Vec3::z, degrees); }
Model Model::TurnedY(float degrees) const { return Turned(*this, &Vec3::z, &Vec3::x, degrees); }
Model Model::TurnedZ(float degrees) const { return Turned(*this, &Vec3::x, &Vec3::y, degrees); }

Model Model::Deformed(const std::function<Vec3(const Vec3&)>& move) const {
    Model model = WithCorners(*this, [&](Corner& corner) { corner.position = move(corner.position); });
    for (Facet& facet : model.facets) {
        for (Corner& corner : facet.corners) corner.normal = facet.Normal();
    }
    return model;
}

Model Model::Symmetric() const { return *this + Scaled({-1, 1, 1}); }

Model Model::Radial(int count) const {
    Model model;
    for (int i = 0; i < count; ++i) model += TurnedY(360.0f * i / count);
    return model;
}

Model Model::InsideOut() const {
    return Rewound(WithCorners(*this, [](Corner& corner) { corner.normal = -corner.normal; }));
}

Model Model::TwoSided() const { return *this + InsideOut(); }

Model Model::Subdivided(float longestEdge) const {
    Model model;
    for (const Facet& facet : facets) Split(facet, longestEdge, model.facets);
    return model;
}

Model& Model::operator+=(const Model& other) {
    facets.insert(facets.end(), other.facets.begin(), other.facets.end());
    return *this;
}

}  // namespace datagen
