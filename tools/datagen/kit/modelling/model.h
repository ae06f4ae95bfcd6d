#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "core/maths/vec3.h"
#include "datagen/kit/colour/rgba.h"
#include "datagen/kit/drawing/point.h"

// Models built from simple solids: x right, y up, z forward. Solids may pass through each other, at the price of the
// faces that saving then has to cut.
namespace datagen {

// What a surface looks like: one colour, or any function of a place and the normal there. The place is in the finished
// model, so stripes and emblems run on across its parts.
struct Material {
    Material(Rgba colour = kWhite, float highlight = 0.3f, float ownLight = 0)
        : Material([colour](const Vec3&, const Vec3&) { return colour; }, highlight, ownLight) {}
    template <std::invocable<Vec3, Vec3> Function>
    Material(Function function, float highlight = 0.3f, float ownLight = 0)
        : colourAt(std::move(function)), gloss(highlight), glow(ownLight) {}

    std::function<Rgba(const Vec3& position, const Vec3& normal)> colourAt;
    float gloss;  // 0 matt, 1 polished
    float glow;   // 1 shows the plain colour whatever the light: lamps, exhausts
};

struct Corner {
    Vec3 position;
    Vec3 normal;
    Point uv;  // (1, 1) is the lower right corner of a texture

    // Where the corner was when its paint was pinned.
    Vec3 pinnedPosition;
    Vec3 pinnedNormal;
};

// The corner that lies a share `t` of the way along an edge.
Corner Mix(const Corner& from, const Corner& to, float t);

struct Facet {
    std::array<Corner, 3> corners;  // clockwise seen from outside
    std::shared_ptr<const Material> material;
    bool pinned = false;

    Vec3 Normal() const;
    float Area() const;
    Vec3 Centre() const { return (corners[0].position + corners[1].position + corners[2].position) / 3; }
};

// A value: every operation gives a new model. Solids begin white, with hard edges.
struct Model {
    std::vector<Facet> facets;

    Model Painted(Material material) const;
    Model Smoothed(float creaseDegrees = 50) const;  // shades round across edges that bend less than this
    Model Mapped(const std::function<Point(const Vec3&)>& uvAt) const;

    // From here on the paint moves with the model, instead of being looked up at its final place.
    Model Pinned() const;

    Model Moved(const Vec3& offset) const;
    Model Scaled(const Vec3& factors) const;  // a negative factor mirrors
    Model Scaled(float factor) const { return Scaled(Vec3::All(factor)); }
    Model TurnedX(float degrees) const;                                  // +y towards +z
    Model TurnedY(float degrees) const;                                  // +z towards +x
    Model TurnedZ(float degrees) const;                                  // +x towards +y
    Model Deformed(const std::function<Vec3(const Vec3&)>& move) const;  // makes all edges hard again

    Model Symmetric() const;        // together with its mirror image across x = 0
    Model Radial(int count) const;  // so many copies round the y axis
    Model InsideOut() const;
    Model TwoSided() const;
    Model Subdivided(float longestEdge) const;  // textures are not drawn in perspective, so large faces warp

    Model& operator+=(const Model& other);
    friend Model operator+(Model a, const Model& b) { return a += b; }
};

enum class Ends { kClosed, kOpen };

// A skin over rings that all have the same number of points. The points of a ring may coincide, to make a tip.
// Textures wrap once round the rings and run once from the first to the last.
Model Loft(const std::vector<std::vector<Vec3>>& rings, Ends ends = Ends::kClosed);

// A cross-section in the xy plane, scaled and raised at each station along z: hulls, wings, barrels.
struct Station {
    float z;
    float scaleX, scaleY;
    float y = 0;
};
Model Hull(const std::vector<Point>& section, const std::vector<Station>& stations, Ends ends = Ends::kClosed);

// An outline in the xy plane, which may be concave, drawn out along z.
Model Extrusion(const std::vector<Point>& outline, float fromZ, float toZ);

// A profile of (radius, y) turned about the y axis.
Model Lathe(const std::vector<Point>& profile, int sides, Ends ends = Ends::kClosed);

// A flat polygon that is seen from where its corners run clockwise. The texture is left to Mapped.
Model Sheet(const std::vector<Vec3>& corners);

Model Box(const Vec3& low, const Vec3& high);
Model Tube(const Vec3& from, const Vec3& to, float fromRadius, float toRadius, int sides, Ends ends = Ends::kClosed);
Model Sphere(float radius, int sides = 8);
Model Torus(float radius, float thickness, int sides = 8, int tubeSides = 4);  // about the y axis

}  // namespace datagen
