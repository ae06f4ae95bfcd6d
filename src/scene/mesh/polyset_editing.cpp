#include <algorithm>
#include <functional>

#include "scene/mesh/polyset.h"

namespace {

// Empty unless `permutation` names each of `count` elements once.
std::vector<int> InverseOf(std::span<const int> permutation, int count) {
    if (std::ssize(permutation) != count) return {};
    constexpr int kUnnamed = -1;
    std::vector<int> inverse(count, kUnnamed);
    for (int place = 0; place < count; ++place) {
        const int old = permutation[place];
        if (old < 0 || old >= count || inverse[old] != kUnnamed) return {};
        inverse[old] = place;
    }
    return inverse;
}

template <class T>
void Permute(std::vector<T>& list, std::span<const int> permutation) {
    if (list.size() != permutation.size()) return;
    const std::vector<T> old = list;
    std::ranges::transform(permutation, list.begin(), [&](int index) { return old[index]; });
}

template <class T>
void RemoveIfPresent(std::vector<T>& list, int index) {
    if (index < std::ssize(list)) list.erase(list.begin() + index);
}

}  // namespace

void PPolyset::ComputeFaceNormals() {
    PolysetGeometry& geometry = Edit();
    geometry.faceNormals.clear();
    for (const PolysetFace& face : geometry.faces) {
        const Vec3& first = geometry.Corner(face, 0);
        const Vec3 normal = Cross(geometry.Corner(face, 1) - first, geometry.Corner(face, 2) - first);
        geometry.faceNormals.push_back(normal.Normalized());
    }
}

void PPolyset::ComputeVertexNormals() {
    if (std::ssize(geometry_->faceNormals) != FaceCount()) ComputeFaceNormals();

    PolysetGeometry& geometry = Edit();
    geometry.vertexNormals.assign(VertexCount(), Vec3Zero);
    std::vector<int> faceCounts(VertexCount());
    for (int face = 0; face < FaceCount(); ++face) {
        const auto& corners = geometry.faces[face].vertices;
        for (auto vertex = corners.begin(); vertex != corners.end(); ++vertex) {
            if (std::find(corners.begin(), vertex, *vertex) != vertex) continue;
            geometry.vertexNormals[*vertex] += geometry.faceNormals[face];
            ++faceCounts[*vertex];
        }
    }
    for (int vertex = 0; vertex < VertexCount(); ++vertex) {
        Vec3& normal = geometry.vertexNormals[vertex];
        if (faceCounts[vertex] > 1) normal = (normal / static_cast<float>(faceCounts[vertex])).Normalized();
    }
}

void PPolyset::ComputeEdgeStats() {
    if (!geometry_->edgeStats) Edit().edgeStats = geometry_->MeasureEdges();
}

void PPolyset::Transform(const Matrix& matrix) {
    for (PolysetVertex& vertex : Edit().vertices) vertex.position = Vec3Transform(vertex.position, matrix);
    if (matrix.r0.x == matrix.r1.y && matrix.r1.y == matrix.r2.z) return;

    ComputeFaceNormals();
    ComputeVertexNormals();
    RebuildBsp();
}

void PPolyset::ReorderFaces(std::span<const int> permutation) {
    const std::vector<int> newPlaces = InverseOf(permutation, FaceCount());
    if (newPlaces.empty()) return;

    PolysetGeometry& geometry = Edit();
    Permute(geometry.faces, permutation);
    Permute(geometry.faceNormals, permutation);
    Permute(geometry.faceUvs, permutation);
    for (BspNode& node : geometry.bspNodes) node.face = newPlaces[node.face];
}

void PPolyset::ReorderVertices(std::span<const int> permutation) {
    if (InverseOf(permutation, VertexCount()).empty()) return;

    PolysetGeometry& geometry = Edit();
    Permute(geometry.vertices, permutation);
    Permute(geometry.vertexNormals, permutation);
    Permute(vertexUvs, permutation);
}

void PPolyset::RemapFaceVertices(std::span<const int> map) {
    const auto isVertex = [&](int index) { return index >= 0 && index < VertexCount(); };
    if (std::ssize(map) != VertexCount() || !std::ranges::all_of(map, isVertex)) return;

    for (PolysetFace& face : Edit().faces) {
        for (int& vertex : face.vertices) vertex = map[vertex];
    }
}

void PPolyset::RemoveVertex(int index, bool fixFaces) {
    if (index < 0 || index >= VertexCount()) return;

    PolysetGeometry& geometry = Edit();
    RemoveIfPresent(geometry.vertices, index);
    RemoveIfPresent(geometry.vertexNormals, index);
    RemoveIfPresent(vertexUvs, index);
    if (!fixFaces) return;
    for (PolysetFace& face : geometry.faces) {
        for (int& vertex : face.vertices) vertex -= vertex > index;
    }
}

void PPolyset::RemoveVertices(std::vector<int> indices, bool fixFaces) {
    // Taken from the top down, no removal moves a vertex that is still to go.
    std::ranges::sort(indices, std::greater{});
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (const int index : indices) RemoveVertex(index, fixFaces);
}

int PPolyset::WeldVertices(float distance) {
    const std::vector<PolysetVertex>& vertices = geometry_->vertices;
    std::vector<int> survivors;
    std::vector<int> merged;
    for (int vertex = 0; vertex < VertexCount(); ++vertex) {
        const auto isClose = [&](int earlier) {
            return Distance(vertices[earlier].position, vertices[vertex].position) < distance;
        };
        int earlier = 0;
        while (earlier < vertex && !isClose(earlier)) ++earlier;
        survivors.push_back(earlier < vertex ? survivors[earlier] : vertex);
        if (earlier < vertex) merged.push_back(vertex);
    }

    RemapFaceVertices(survivors);
    RemoveVertices(merged, true);
    ComputeFaceNormals();
    ComputeVertexNormals();
    return static_cast<int>(merged.size());
}
