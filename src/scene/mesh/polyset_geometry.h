#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/maths/matrix.h"

// Members called `toolData` belong to modelling tools: the engine only keeps them with the file.

struct PolysetVertex {
    Vec3 position;
    std::int32_t toolData = 0;
};

// A triangle. Its corners run clockwise when it is seen from the front.
struct PolysetFace {
    std::array<int, 3> vertices{};
    int shader = 0;
    std::uint8_t toolData = 0;
};

// Texture coordinates in fixed point: `kUvOne` is one whole texture, or one texel while the polyset is set to texels.
inline constexpr int kUvOne = 1 << 16;

struct TextureUv {
    std::int32_t u = 0;
    std::int32_t v = 0;

    bool operator==(const TextureUv&) const = default;
};

using FaceUvs = std::array<TextureUv, 3>;

// Faces are never cut: one that spans a node's plane goes with those behind it.
struct BspNode {
    static constexpr int kNone = -1;

    int face = 0;
    int back = kNone;
    int front = kNone;
};

// A run of vertices and faces that can be moved by a matrix of its own. Groups follow each other through the lists.
struct PolysetGroup {
    int faceCount = 0;
    int vertexCount = 0;
    std::array<std::int32_t, 3> toolData{};

    // Set by the caller before a group is culled or transformed; not stored.
    Vec3 eye;     // in the group's space
    Matrix view;  // from the group's space into view space
};

// A stored placement.
struct PolysetFrame {
    static constexpr std::uint32_t kHasMatrix = 2;

    std::uint32_t flags = 0;
    std::array<std::int32_t, 3> toolData{};
    Matrix matrix;
    Vec3 point;
};

struct EdgeStats {
    float longest = 0;
    float longestHorizontal = 0;
    float mean = 0;
    float meanHorizontal = 0;
};

// The part of a polyset that all instances of a mesh share. Each list after the first two is either empty or has an
// entry for every vertex or face.
struct PolysetGeometry {
    std::vector<PolysetVertex> vertices;
    std::vector<PolysetFace> faces;
    std::vector<Vec3> vertexNormals;
    std::vector<Vec3> faceNormals;
    std::vector<FaceUvs> faceUvs;
    std::vector<BspNode> bspNodes;
    int bspRoot = 0;
    bool uvsInTexels = false;
    std::vector<PolysetFrame> frames;
    std::optional<EdgeStats> edgeStats;

    const Vec3& Corner(const PolysetFace& face, int corner) const { return vertices[face.vertices[corner]].position; }

    EdgeStats MeasureEdges() const;
};
