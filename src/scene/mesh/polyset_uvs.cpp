#include <algorithm>

#include "scene/mesh/polyset.h"

namespace {

struct TextureSize {
    int width = 1;
    int height = 1;
};

TextureSize TextureSizeOf(const PPolyset& polyset, int face) {
    const int shader = polyset.Geometry().faces[face].shader;
    const PBitmap* texture =
        shader >= 0 && shader < std::ssize(polyset.shaders) ? polyset.shaders[shader].Texture() : nullptr;
    return texture ? TextureSize{std::max(texture->Width(), 1), std::max(texture->Height(), 1)} : TextureSize{};
}

// Coordinates wrap round the texture anyway.
std::int32_t WrappingProduct(std::int32_t coordinate, int size) {
    return static_cast<std::int32_t>(std::int64_t{coordinate} * size);
}

std::vector<FaceUvs> ScaledFaceUvs(const PPolyset& polyset, bool toTexels) {
    std::vector<FaceUvs> faceUvs = polyset.Geometry().faceUvs;
    if (toTexels == polyset.Geometry().uvsInTexels) return faceUvs;

    for (int face = 0; face < std::min<int>(polyset.FaceCount(), std::ssize(faceUvs)); ++face) {
        const auto [width, height] = TextureSizeOf(polyset, face);
        for (TextureUv& uv : faceUvs[face]) {
            uv = toTexels ? TextureUv{WrappingProduct(uv.u, width), WrappingProduct(uv.v, height)}
                          : TextureUv{uv.u / width, uv.v / height};
        }
    }
    return faceUvs;
}

}  // namespace

void PPolyset::ScaleUvsToTexels(bool inTexels) {
    if (inTexels == geometry_->uvsInTexels) return;
    std::vector<FaceUvs> scaled = ScaledFaceUvs(*this, inTexels);
    PolysetGeometry& geometry = Edit();
    geometry.faceUvs = std::move(scaled);
    geometry.uvsInTexels = inTexels;
}

std::vector<FaceUvs> PPolyset::NormalisedFaceUvs() const { return ScaledFaceUvs(*this, false); }

int PPolyset::FaceUvsToVertexUvs(bool clearFaceUvs) {
    if (uvsPerVertex) return 0;

    vertexUvs.resize(VertexCount());
    std::vector<std::optional<int>> shaderOfVertex(VertexCount());
    int conflicts = 0;
    for (std::size_t index = 0; index < geometry_->faceUvs.size(); ++index) {
        const PolysetFace& face = geometry_->faces[index];
        for (int corner = 0; corner < 3; ++corner) {
            const int vertex = face.vertices[corner];
            if (shaderOfVertex[vertex].value_or(face.shader) != face.shader) {
                ++conflicts;
                continue;
            }
            shaderOfVertex[vertex] = face.shader;
            vertexUvs[vertex] = geometry_->faceUvs[index][corner];
        }
    }
    if (clearFaceUvs) Edit().faceUvs.clear();
    uvsPerVertex = true;
    return conflicts;
}

void PPolyset::VertexUvsToFaceUvs(bool clearVertexUvs) {
    if (!uvsPerVertex) return;

    vertexUvs.resize(VertexCount());
    PolysetGeometry& geometry = Edit();
    geometry.faceUvs.clear();
    for (const PolysetFace& face : geometry.faces) {
        const auto [a, b, c] = face.vertices;
        geometry.faceUvs.push_back({vertexUvs[a], vertexUvs[b], vertexUvs[c]});
    }
    if (clearVertexUvs) vertexUvs.clear();
    uvsPerVertex = false;
}

void PPolyset::ClearTextures() {
    ScaleUvsToTexels(false);
    for (PShader& shader : shaders) shader.ClearTexture();
}
