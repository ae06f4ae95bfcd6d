#include "world/terrain/alt_map.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/maths/convert.h"
#include "core/resources/field.h"
#include "scene/mesh/mesh.h"
#include "scene/mesh/ray_tests.h"

namespace {

constexpr int kHole = 0;
constexpr int kHighestStep = 255;

struct HeightRange {
    float lowest;
    float highest;
};

std::vector<TrianglePlane> WorldTriangles(const PMesh& mesh) {
    std::vector<TrianglePlane> triangles;
    const std::vector<Vec3> vertices = mesh.WorldVertices();
    for (const PolysetFace& face : mesh.Polyset()->Geometry().faces) {
        triangles.emplace_back(vertices[face.vertices[0]], vertices[face.vertices[1]], vertices[face.vertices[2]]);
    }
    return triangles;
}

std::optional<HeightRange> HitsAlong(const MeshRay& ray, std::span<const TrianglePlane> triangles) {
    std::optional<HeightRange> hits;
    for (const TrianglePlane& triangle : triangles) {
        const std::optional<Vec3> hit = triangle.IntersectRay(ray);
        if (!hit) continue;
        hits = hits ? HeightRange{std::min(hits->lowest, hit->y), std::max(hits->highest, hit->y)}
                    : HeightRange{hit->y, hit->y};
    }
    return hits;
}

}  // namespace

ResourceClass<PAltMap> PAltMap::Class{
    {.name = "PAltMap", .parent = &PPlanarBitmap::Class, .fileType = "alt", .dictionarySize = 1024},
    {{"Origin", &PAltMap::origin}, {"Dimension", &PAltMap::dimension}, {"Precision", &PAltMap::precision}}};

std::optional<float> PAltMap::HeightAt(const Vec3& point) const {
    const auto isWithin = [](float distance, float extent) { return !std::signbit(distance) && distance <= extent; };
    const Vec3 offset = point - origin;
    if (!isWithin(offset.x, dimension.x) || !isWithin(offset.z, dimension.z)) return std::nullopt;

    const int column = ToInt(offset.x * precision.x);
    const int row = ToInt(offset.z * precision.z);
    if (!Pixels() || column < 0 || column >= Width() || row < 0 || row >= Height()) return std::nullopt;
    const int steps = Row(row)[column];
    if (steps == kHole) return std::nullopt;
    return static_cast<float>(steps) * precision.y + origin.y;
}

Ref<PAltMap> FindAltMap(const String& name) { return PAltMap::Class.FindOrLoad(name); }

Ref<PAltMap> CreateAltMap() { return PAltMap::Class.Create(); }

Ref<PAltMap> MakeAltitudeMap(const PMesh& mesh, const Vec3& density, float maxGap, MeshSurface surface) {
    Ref<PAltMap> map = CreateAltMap();
    if (!mesh.Polyset() || mesh.Polyset()->FaceCount() == 0) return map;
    const auto [low, high] = mesh.WorldBounds();
    const Vec3 extent = high - low;
    const float step = extent.y / kHighestStep;
    map->origin = low;
    map->dimension = extent;
    map->precision = {density.x, step, density.z};
    if (!map->Create(ToInt(extent.x * density.x), ToInt(extent.z * density.z), BitmapKind::kNoPalette, 1)) return map;

    const std::vector<TrianglePlane> triangles = WorldTriangles(mesh);
    for (int row = 0; row < map->Height(); ++row) {
        for (int column = 0; column < map->Width(); ++column) {
            const Vec3 above{low.x + static_cast<float>(column) / density.x, high.y,
                             low.z + static_cast<float>(row) / density.z};
            const std::optional<HeightRange> hits = HitsAlong({above, -Vec3UnitY, extent.y}, triangles);
            int steps = kHole;
            if (hits && hits->lowest - low.y < maxGap) {
                const float height = (surface == MeshSurface::kTop ? hits->highest : hits->lowest) - low.y;
                steps = std::clamp(step > 0 ? ToInt(height / step) : 0, 1, kHighestStep);
            }
            map->Row(row)[column] = static_cast<std::uint8_t>(steps);
        }
    }
    return map;
}
