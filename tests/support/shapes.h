#pragma once

#include <utility>

#include "scene/mesh/mesh.h"

// Adds a box with eight shared corners and a shader of its own. Each side shows the whole texture.
inline PShader& AddBox(PPolyset& polyset, const Vec3& centre, const Vec3& halfSize, std::uint8_t colour = 0) {
    PolysetGeometry& geometry = polyset.Edit();
    const int first = polyset.VertexCount();
    const int shader = static_cast<int>(polyset.shaders.size());
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 signs{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        geometry.vertices.push_back({centre + MulComponents(signs, halfSize)});
    }
    constexpr int kSides[6][4] = {{2, 3, 1, 0}, {7, 6, 4, 5}, {6, 2, 0, 4}, {3, 7, 5, 1}, {6, 7, 3, 2}, {0, 1, 5, 4}};
    for (const auto& [a, b, c, d] : kSides) {
        geometry.faces.push_back({{first + a, first + b, first + c}, shader});
        geometry.faces.push_back({{first + a, first + c, first + d}, shader});
        geometry.faceUvs.push_back({{{0, 0}, {kUvOne, 0}, {kUvOne, kUvOne}}});
        geometry.faceUvs.push_back({{{0, 0}, {kUvOne, kUvOne}, {0, kUvOne}}});
    }
    polyset.shaders.emplace_back().SetColourIndex(colour);
    return polyset.shaders.back();
}

inline PPolyset Box(const Vec3& halfSize = {10, 20, 30}, std::uint8_t colour = 1) {
    PPolyset box;
    AddBox(box, Vec3Zero, halfSize, colour);
    box.Finish();
    return box;
}

inline Ref<PMesh> MeshOf(std::vector<PPolyset> levels) {
    Ref<PMesh> mesh = PMesh::Class.Create();
    mesh->SetLevels(std::move(levels));
    return mesh;
}
