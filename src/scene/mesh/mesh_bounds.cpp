#include <algorithm>
#include <array>
#include <cmath>

#include "core/console/streams.h"
#include "scene/mesh/mesh.h"

namespace {

using Vertices = std::span<const PolysetVertex>;

// Starts from the two extreme vertices that lie farthest apart, and grows to take in each vertex still outside.
void FitSphere(Vertices vertices, Bounds& bounds) {
    Vec3 centre;
    float radius = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const auto along = [=](const PolysetVertex& vertex) { return vertex.position[axis]; };
        const Vec3 low = std::ranges::min(vertices, {}, along).position;
        const Vec3 high = std::ranges::max(vertices, {}, along).position;
        if (Distance(low, high) / 2 > radius) {
            centre = (low + high) / 2;
            radius = Distance(low, high) / 2;
        }
    }
    for (const PolysetVertex& vertex : vertices) {
        const float distance = Distance(vertex.position, centre);
        if (distance <= radius) continue;
        radius = (radius + distance) / 2;
        centre = (centre * radius + vertex.position * (distance - radius)) / distance;
    }
    bounds.SetSphere(centre, radius);
}

using Row = std::array<double, 3>;
using Symmetric = std::array<Row, 3>;

Row CrossRows(const Row& a, const Row& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double DotRows(const Row& a, const Row& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Symmetric Shifted(Symmetric matrix, double eigenvalue) {
    for (int axis = 0; axis < 3; ++axis) matrix[axis][axis] -= eigenvalue;
    return matrix;
}

Symmetric Scatter(Vertices vertices, const Vec3& mean) {
    Symmetric scatter{};
    for (const PolysetVertex& vertex : vertices) {
        const Vec3 offset = vertex.position - mean;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) scatter[row][column] += double{offset[row]} * offset[column];
        }
    }
    return scatter;
}

// By the trigonometric solution of the characteristic cubic.
double LargestEigenvalue(const Symmetric& matrix) {
    const double mean = (matrix[0][0] + matrix[1][1] + matrix[2][2]) / 3;
    const auto [a, b, c] = Shifted(matrix, mean);
    const double spread = std::sqrt((DotRows(a, a) + DotRows(b, b) + DotRows(c, c)) / 6);
    if (spread == 0) return mean;

    const double cosine = DotRows(a, CrossRows(b, c)) / (2 * spread * spread * spread);
    return mean + 2 * spread * std::cos(std::acos(std::clamp(cosine, -1.0, 1.0)) / 3);
}

// The direction in which the vertices spread most. It is at right angles to the rows of the shifted scatter matrix,
// and undefined when no two of those are independent, as for a cube or a square.
std::optional<Vec3> PrincipalAxis(Vertices vertices, const Vec3& mean) {
    constexpr double kSmallestPivot = 1e-12;  // as a share of the eigenvalue's square

    const Symmetric scatter = Scatter(vertices, mean);
    const double eigenvalue = LargestEigenvalue(scatter);
    const auto [a, b, c] = Shifted(scatter, eigenvalue);
    const auto lengthOf = [](const Row& row) { return std::sqrt(DotRows(row, row)); };
    const auto shorter = [&](const Row& x, const Row& y) { return lengthOf(x) < lengthOf(y); };
    const Row axis = std::max({CrossRows(a, b), CrossRows(a, c), CrossRows(b, c)}, shorter);

    const double length = lengthOf(axis);
    if (!(length > kSmallestPivot * eigenvalue * eigenvalue)) return std::nullopt;
    return Vec3{static_cast<float>(axis[0] / length), static_cast<float>(axis[1] / length),
                static_cast<float>(axis[2] / length)};
}

Vec3 MeanOf(Vertices vertices) {
    Vec3 sum;
    for (const PolysetVertex& vertex : vertices) sum += vertex.position;
    return sum / static_cast<float>(vertices.size());
}

// How far from `mean` the capsule's end lies in `direction`. An end that has to move goes past the vertex rather than
// stopping short of it, and collisions are tuned to the generous size that results.
float CapsuleReach(Vertices vertices, const Vec3& mean, const Vec3& direction, float radiusSquared) {
    float reach = 0;
    for (const PolysetVertex& vertex : vertices) {
        const Vec3 offset = vertex.position - mean;
        const float along = Dot(offset, direction);
        if (along <= reach || DistanceSquared(offset, direction * reach) <= radiusSquared) continue;
        reach = along + std::sqrt(std::max(radiusSquared - DistanceSquared(offset, direction * along), 0.0f));
    }
    return reach;
}

void FitCapsule(Vertices vertices, Bounds& bounds) {
    const Vec3 mean = MeanOf(vertices);
    const std::optional<Vec3> principal = PrincipalAxis(vertices, mean);
    if (!principal) ConsoleErr << "Unable to compute the bounding cylinder of this object\n";
    const Vec3 axis = principal.value_or(Vec3UnitZ);

    float radiusSquared = 0;
    for (const PolysetVertex& vertex : vertices) {
        const Vec3 offset = vertex.position - mean;
        radiusSquared = std::max(radiusSquared, DistanceSquared(offset, axis * Dot(offset, axis)));
    }
    bounds.SetCapsule(mean - axis * CapsuleReach(vertices, mean, -axis, radiusSquared),
                      mean + axis * CapsuleReach(vertices, mean, axis, radiusSquared), std::sqrt(radiusSquared));
}

}  // namespace

void PMesh::BoundingCylinder() {
    Bounds bounds;
    if (const PPolyset* polyset = Polyset(); polyset && polyset->VertexCount() > 0) {
        FitSphere(polyset->Geometry().vertices, bounds);
        FitCapsule(polyset->Geometry().vertices, bounds);
    }
    SetLocalBounds(bounds);
}

std::vector<Vec3> PMesh::WorldVertices() const {
    std::vector<Vec3> points;
    if (const PPolyset* polyset = Polyset()) {
        for (const PolysetVertex& vertex : polyset->Geometry().vertices) {
            points.push_back(Vec3Transform(vertex.position, world));
        }
    }
    return points;
}

BoundingBox PMesh::WorldBounds() const {
    BoundingBox box;
    for (const Vec3& point : WorldVertices()) box.Include(point);
    return box;
}
