#include "datagen/kit/face_tree.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace datagen {
namespace {

// A corner nearer to a plane than this lies in it: the overlap would be a fraction of a pixel.
constexpr float kThickness = 0.6f;

// The plane of a smaller piece would be mostly rounding error.
constexpr float kLeastArea = 0.05f;

struct Plane {
    explicit Plane(const Facet& facet) : normal(facet.Normal()), offset(Dot(normal, facet.corners[0].position)) {}

    float HeightOf(const Corner& corner) const {
        const float height = Dot(normal, corner.position) - offset;
        return std::abs(height) < kThickness ? 0 : height;
    }

    std::pair<float, float> RangeOf(const Facet& facet) const {
        const auto& [a, b, c] = facet.corners;
        return std::minmax({HeightOf(a), HeightOf(b), HeightOf(c)});
    }

    Vec3 normal;
    float offset;
};

// The face whose plane cuts the fewest others.
std::size_t ChooseSplitter(const std::vector<ShadedFacet>& faces) {
    std::size_t best = 0;
    int fewest = std::numeric_limits<int>::max();
    for (std::size_t candidate = 0; candidate < faces.size() && fewest > 0; ++candidate) {
        const Plane plane{faces[candidate].facet};
        int cuts = 0;
        for (auto face = faces.begin(); face != faces.end() && cuts < fewest; ++face) {
            const auto [lowest, highest] = plane.RangeOf(face->facet);
            cuts += lowest < 0 && highest > 0;
        }
        if (cuts < fewest) fewest = cuts, best = candidate;
    }
    return best;
}

// Adds what lies of a face in front of the plane (side 1) or behind it (side -1).
void AddPiece(const ShadedFacet& face, const Plane& plane, float side, std::vector<ShadedFacet>& pieces) {
    std::vector<Corner> outline;
    for (int i = 0; i < 3; ++i) {
        const Corner &from = face.facet.corners[i], &to = face.facet.corners[(i + 1) % 3];
        const float start = side * plane.HeightOf(from), end = side * plane.HeightOf(to);
        if (start >= 0) outline.push_back(from);
        if (start * end < 0) outline.push_back(Mix(from, to, start / (start - end)));
    }
    for (std::size_t i = 2; i < outline.size(); ++i) {
        ShadedFacet piece = face;
        piece.facet.corners = {outline[0], outline[i - 1], outline[i]};
        if (piece.facet.Area() > kLeastArea) pieces.push_back(std::move(piece));
    }
}

int Grow(FaceTree& tree, std::vector<ShadedFacet> faces) {
    if (faces.empty()) return BspNode::kNone;
    const auto chosen = faces.begin() + ChooseSplitter(faces);
    ShadedFacet splitter = std::move(*chosen);
    faces.erase(chosen);

    const Plane plane{splitter.facet};
    std::vector<ShadedFacet> front, back;
    for (ShadedFacet& face : std::exchange(faces, {})) {
        const auto [lowest, highest] = plane.RangeOf(face.facet);
        if (lowest < 0 && highest > 0) {
            AddPiece(face, plane, 1, front);
            AddPiece(face, plane, -1, back);
        } else {
            (highest > 0 ? front : back).push_back(std::move(face));
        }
    }

    BspNode node;
    node.back = Grow(tree, std::move(back));
    node.front = Grow(tree, std::move(front));
    node.face = static_cast<int>(tree.faces.size());
    tree.faces.push_back(std::move(splitter));
    tree.nodes.push_back(node);
    return node.face;
}

}  // namespace

FaceTree SortFaces(std::vector<ShadedFacet> faces) {
    FaceTree tree;
    if (!faces.empty()) tree.root = Grow(tree, std::move(faces));
    return tree;
}

}  // namespace datagen
