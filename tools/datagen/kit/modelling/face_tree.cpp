#include "datagen/kit/modelling/face_tree.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace datagen {
namespace {

// A corner nearer to a plane than this lies in it: the overlap would be a fraction of a pixel.
constexpr float kThickness = 1.2f;

// A cut costs faces at once, while parting the pieces evenly saves cuts later.
constexpr int kCutCost = 5;
constexpr std::size_t kMostTries = 100;

enum class Side { kFront, kBack, kBoth };

// What is left of a face: a convex polygon, which becomes triangles only when it will be cut no more.
struct Piece {
    float HeightOf(const Corner& corner) const {
        const float height = Dot(normal, corner.position) - offset;
        return std::abs(height) < kThickness ? 0 : height;
    }

    Side SideOf(const Piece& other) const {
        bool above = false, below = false;
        for (const Corner& corner : other.outline) {
            const float height = HeightOf(corner);
            above |= height > 0;
            below |= height < 0;
        }
        return above && below ? Side::kBoth : above ? Side::kFront : Side::kBack;
    }

    const ShadedFacet* face;
    Vec3 normal;
    float offset;
    std::vector<Corner> outline;
};

std::size_t ChooseSplitter(const std::vector<Piece>& pieces) {
    for (std::size_t candidate = 0; candidate < pieces.size(); ++candidate) {
        const auto isCut = [&](const Piece& piece) { return pieces[candidate].SideOf(piece) == Side::kBoth; };
        if (std::ranges::none_of(pieces, isCut)) return candidate;
    }

    std::size_t best = 0;
    int lowestCost = std::numeric_limits<int>::max();
    for (std::size_t candidate = 0; candidate < pieces.size(); candidate += 1 + pieces.size() / kMostTries) {
        std::array<int, 3> counts{};
        for (const Piece& piece : pieces) ++counts[static_cast<int>(pieces[candidate].SideOf(piece))];
        const auto [front, back, cuts] = counts;
        const int cost = kCutCost * cuts - std::min(front, back);
        if (cost < lowestCost) lowestCost = cost, best = candidate;
    }
    return best;
}

// What lies of a piece in front of the splitter (sign 1) or behind it (sign -1).
Piece Cut(const Piece& piece, const Piece& splitter, float sign) {
    Piece part{piece.face, piece.normal, piece.offset, {}};
    for (std::size_t i = 0; i < piece.outline.size(); ++i) {
        const Corner &from = piece.outline[i], &to = piece.outline[(i + 1) % piece.outline.size()];
        const float start = sign * splitter.HeightOf(from), end = sign * splitter.HeightOf(to);
        if (start >= 0) part.outline.push_back(from);
        if (start * end < 0) part.outline.push_back(Mix(from, to, start / (start - end)));
    }
    return part;
}

// The piece's triangles share a plane, so they make a chain behind which lies one subtree and before which the other.
int AddNodes(FaceTree& tree, const Piece& piece, int back, int front) {
    for (std::size_t i = 2; i < piece.outline.size(); ++i) {
        ShadedFacet face = *piece.face;
        face.facet.corners = {piece.outline[0], piece.outline[i - 1], piece.outline[i]};
        const int index = static_cast<int>(tree.nodes.size());
        tree.faces.push_back(std::move(face));
        tree.nodes.push_back({.face = index, .back = std::exchange(back, index), .front = BspNode::kNone});
    }
    tree.nodes.back().front = front;
    return back;
}

int Grow(FaceTree& tree, std::vector<Piece> pieces) {
    if (pieces.empty()) return BspNode::kNone;
    const auto chosen = pieces.begin() + ChooseSplitter(pieces);
    const Piece splitter = std::move(*chosen);
    pieces.erase(chosen);

    std::vector<Piece> front, back;
    for (Piece& piece : std::exchange(pieces, {})) {
        if (const Side side = splitter.SideOf(piece); side == Side::kBoth) {
            front.push_back(Cut(piece, splitter, 1));
            back.push_back(Cut(piece, splitter, -1));
        } else {
            (side == Side::kFront ? front : back).push_back(std::move(piece));
        }
    }
    const int behind = Grow(tree, std::move(back));
    return AddNodes(tree, splitter, behind, Grow(tree, std::move(front)));
}

}  // namespace

FaceTree SortFaces(const std::vector<ShadedFacet>& faces) {
    std::vector<Piece> pieces;
    for (const ShadedFacet& face : faces) {
        const auto& [a, b, c] = face.facet.corners;
        const Vec3 normal = face.facet.Normal();
        pieces.push_back({&face, normal, Dot(normal, a.position), {a, b, c}});
    }
    FaceTree tree;
    if (!pieces.empty()) tree.root = Grow(tree, std::move(pieces));
    return tree;
}

}  // namespace datagen
