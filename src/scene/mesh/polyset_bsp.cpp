#include <algorithm>
#include <limits>
#include <numeric>

#include "core/maths/random.h"
#include "scene/mesh/polyset.h"

namespace {

// Longer lists are only sampled in the search for a splitter.
constexpr int kLongestFullSearch = 99;
constexpr int kSampledTries = 30;

enum class Side { kFront, kBack, kSpanning };

class BspBuilder {
public:
    explicit BspBuilder(PolysetGeometry& geometry) : geometry_(geometry) {}

    // Numbers the nodes downwards from `lastNode`, so that children come before their parent and the back before the
    // front. It keeps its own stack, because a convex shape's tree is as deep as it has faces.
    void Build(std::vector<int> allFaces, int lastNode) {
        struct Pending {
            std::vector<int> faces;
            int* link;
        };
        int root = 0;
        std::vector<Pending> pending;
        pending.push_back({std::move(allFaces), &root});
        for (int index = lastNode; !pending.empty(); --index) {
            const auto [faces, link] = std::move(pending.back());
            pending.pop_back();
            *link = index;

            BspNode& node = geometry_.bspNodes[index] = {ChooseSplitter(faces)};
            auto [front, back] = PartitionFaces(node.face, faces);
            if (!back.empty()) pending.push_back({std::move(back), &node.back});
            if (!front.empty()) pending.push_back({std::move(front), &node.front});
        }
    }

private:
    struct Partition {
        std::vector<int> front;
        std::vector<int> back;
    };

    // A corner less than one unit from the plane counts as lying in it.
    Side ClassifyFace(int face, int planeFace) const {
        const PolysetFace& plane = geometry_.faces[planeFace];
        bool anyInFront = false;
        bool anyBehind = false;
        for (const int vertex : geometry_.faces[face].vertices) {
            if (std::ranges::count(plane.vertices, vertex) > 0) continue;
            const Vec3 offset = geometry_.vertices[vertex].position - geometry_.Corner(plane, 0);
            const float distance = Dot(geometry_.faceNormals[planeFace], offset);
            anyInFront |= distance >= 1;
            anyBehind |= distance <= -1;
        }
        if (!anyBehind) return Side::kFront;
        return anyInFront ? Side::kSpanning : Side::kBack;
    }

    int CountSpanning(int planeFace, std::span<const int> faces) const {
        const auto spans = [&](int face) { return ClassifyFace(face, planeFace) == Side::kSpanning; };
        return static_cast<int>(std::ranges::count_if(faces, spans));
    }

    // The face whose plane the fewest others span.
    int ChooseSplitter(std::span<const int> faces) {
        const int count = static_cast<int>(faces.size());
        int best = faces[0];
        if (count <= 2) return best;

        const bool sampled = count > kLongestFullSearch;
        int fewest = std::numeric_limits<int>::max();
        for (int attempt = 0; attempt < (sampled ? kSampledTries : count) && fewest > 0; ++attempt) {
            const int candidate =
                faces[sampled ? std::int64_t{count - 1} * random_.Draw() / PrivateRandom::kMax : attempt];
            const int spanning = CountSpanning(candidate, faces);
            if (spanning < fewest) {
                fewest = spanning;
                best = candidate;
            }
        }
        return best;
    }

    Partition PartitionFaces(int splitter, std::span<const int> faces) const {
        Partition sides;
        for (const int face : faces) {
            if (face == splitter) continue;
            (ClassifyFace(face, splitter) == Side::kFront ? sides.front : sides.back).push_back(face);
        }
        return sides;
    }

    PolysetGeometry& geometry_;
    PrivateRandom random_;  // starts afresh for each tree: the same faces always give the same one
};

}  // namespace

int PPolyset::BuildBsp(int firstFace, int count) {
    if (firstFace < 0 || count < 0 || count > FaceCount() - firstFace) return 0;
    if (std::ssize(geometry_->faceNormals) != FaceCount()) ComputeFaceNormals();

    PolysetGeometry& geometry = Edit();
    geometry.bspNodes.resize(FaceCount());
    if (count == 0) return 0;

    std::vector<int> faces(count);
    std::iota(faces.begin(), faces.end(), firstFace);
    const int root = firstFace + count - 1;
    BspBuilder{geometry}.Build(std::move(faces), root);
    return root;
}

int PPolyset::RebuildBsp() {
    const int root = BuildBsp(0, FaceCount());
    return Edit().bspRoot = root;
}
