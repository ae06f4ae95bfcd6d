// The steps that ready a polyset for drawing in a frame: culling, projection and lighting.

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/maths/convert.h"
#include "platform/display/screen.h"
#include "scene/mesh/polyset.h"
#include "scene/render_object.h"
#include "scene/scene_root.h"

namespace {

constexpr float kShadeSwing = 31;
constexpr int kSidelitShade = 32;

struct Range {
    int first;
    int end;
};

// Calls `visit` with each group and its share of `total` vertices or faces.
template <class Visit>
void ForEachGroup(std::span<const PolysetGroup> groups, int PolysetGroup::*count, int total, Visit visit) {
    int first = 0;
    for (const PolysetGroup& group : groups) {
        const int end = first + std::clamp(group.*count, 0, total - first);
        visit(group, Range{first, end});
        first = end;
    }
}

void CullRange(const PolysetGeometry& geometry, Range faces, const Vec3& eye, std::vector<bool>& faceMask,
               std::vector<bool>& vertexMask) {
    for (int index = faces.first; index < faces.end; ++index) {
        const PolysetFace& face = geometry.faces[index];
        const bool visible = Dot(eye - geometry.Corner(face, 0), geometry.faceNormals[index]) >= 0;
        faceMask[index] = visible;
        if (!visible) continue;
        for (const int vertex : face.vertices) vertexMask[vertex] = true;
    }
}

// A point beside the screen counts as hidden too; one above or below it does not.
bool IsOccluded(const TransformedVertex& vertex) {
    if (vertex.outCode & (kOutLeft | kOutRight)) return true;
    if ((vertex.outCode & kOutOfScreen) || !DepthBuffer) return false;

    const Viewport& viewport = ViewportState;
    const int x = std::max(std::min(vertex.x, viewport.Width - 1), 0);
    const int y = std::max(std::min(vertex.y, viewport.Height - 1), 0);
    return DepthBuffer[(y * viewport.Pitch + x) / sizeof *DepthBuffer] < static_cast<std::uint32_t>(vertex.depth);
}

// Projects runs of vertices and gathers their out codes.
class Projector {
public:
    // With a mask, only the vertices marked in it are projected.
    Projector(const PolysetGeometry& geometry, std::span<TransformedVertex> target, const std::vector<bool>* mask,
              std::uint32_t renderFlags)
        : source_(geometry.vertices),
          target_(target),
          mask_(mask),
          testOcclusion_(renderFlags & RenderFlags::kOcclusionTest) {}

    void Project(Range vertices, const Matrix& view, Rounding rounding) {
        for (int index = vertices.first; index < vertices.end; ++index) {
            if (!mask_ || (*mask_)[index]) ProjectOne(index, view, rounding);
        }
    }

    TransformResult ProjectAll(const Matrix& view) {
        Project({0, Count()}, view, Rounding::kToNearest);
        return result_;
    }

    [[gnu::flatten]] TransformResult ProjectListed(std::span<const int> indices, const Matrix& view) {
        for (const int index : indices) ProjectOne(index, view, Rounding::kToNearest);
        return result_;
    }

    TransformResult ProjectGroups(std::span<const PolysetGroup> groups, Rounding rounding) {
        ForEachGroup(groups, &PolysetGroup::vertexCount, Count(),
                     [&](const PolysetGroup& group, Range vertices) { Project(vertices, group.view, rounding); });
        return result_;
    }

private:
    int Count() const { return static_cast<int>(source_.size()); }

    void ProjectOne(int index, const Matrix& view, Rounding rounding) {
        TransformedVertex& vertex = target_[index];
        vertex = ProjectVertex(Vec3Transform(source_[index].position, view), rounding);
        if (testOcclusion_ && IsOccluded(vertex)) vertex.outCode |= kOutHidden;
        result_.common &= vertex.outCode;
        result_.any |= vertex.outCode;
    }

    std::span<const PolysetVertex> source_;
    std::span<TransformedVertex> target_;
    const std::vector<bool>* mask_;
    bool testOcclusion_;
    TransformResult result_;
};

std::uint8_t ToShade(float swing) { return static_cast<std::uint8_t>(ToWrapped(swing) + kSidelitShade); }

void Light(std::span<std::uint8_t> shades, std::span<const Vec3> normals, const std::vector<bool>* mask,
           const Vec3& light) {
    for (std::size_t index = 0; index < normals.size(); ++index) {
        if (!mask || (*mask)[index]) shades[index] = ToShade(Dot(light, normals[index]) * kShadeSwing);
    }
}

}  // namespace

void PPolyset::ClearVisibility() {
    vertexMask_.assign(VertexCount(), false);
    MarksChanged();
}

void PPolyset::ClearFaceMask() {
    faceMask_.assign(FaceCount(), false);
    MarksChanged();
}

void PPolyset::MarkAllVisible() {
    vertexMask_.assign(VertexCount(), true);
    faceMask_.assign(FaceCount(), true);
    culled_ = true;
    MarksChanged();
}

void PPolyset::CullBackFaces(const Vec3& eye) {
    if (std::ssize(geometry_->faceNormals) != FaceCount()) ComputeFaceNormals();
    SetWorkBuffers();
    CullRange(*geometry_, {0, FaceCount()}, eye, faceMask_, vertexMask_);
    culled_ = true;
    MarksChanged();
}

void PPolyset::CullGroupBackFaces() {
    if (std::ssize(geometry_->faceNormals) != FaceCount()) ComputeFaceNormals();
    SetWorkBuffers();
    ForEachGroup(groups, &PolysetGroup::faceCount, FaceCount(), [&](const PolysetGroup& group, Range faces) {
        CullRange(*geometry_, faces, group.eye, faceMask_, vertexMask_);
    });
    culled_ = true;
    MarksChanged();
}

TransformResult PPolyset::TransformVertices(const Matrix& view, std::uint32_t renderFlags) {
    SetWorkBuffers();
    return Projector{*geometry_, transformed_, nullptr, renderFlags}.ProjectAll(view);
}

TransformResult PPolyset::TransformVisibleVertices(const Matrix& view, std::uint32_t renderFlags) {
    SetWorkBuffers();
    if (std::exchange(visibleVerticesStale_, false)) {
        visibleVertices_.clear();
        for (int index = 0; index < VertexCount(); ++index) {
            if (vertexMask_[index]) visibleVertices_.push_back(index);
        }
    }
    return Projector{*geometry_, transformed_, nullptr, renderFlags}.ProjectListed(visibleVertices_, view);
}

TransformResult PPolyset::TransformGroups(std::uint32_t renderFlags) {
    SetWorkBuffers();
    return Projector{*geometry_, transformed_, nullptr, renderFlags}.ProjectGroups(groups, Rounding::kTowardZero);
}

TransformResult PPolyset::TransformVisibleGroups(std::uint32_t renderFlags) {
    SetWorkBuffers();
    return Projector{*geometry_, transformed_, &vertexMask_, renderFlags}.ProjectGroups(groups, Rounding::kToNearest);
}

void PPolyset::ProjectToBox(const Matrix& view, int width, int height) {
    SetWorkBuffers();

    std::vector<Vec3> points;  // pixels across and down, and the depth
    BoundingBox box;
    for (const PolysetVertex& vertex : geometry_->vertices) {
        const Vec3 seen = Vec3Transform(vertex.position, view);
        const auto [x, y] = ViewportState.Project(seen);
        box.Include(points.emplace_back(Vec3{x, y, seen.z * ViewportState.DepthScale}));
    }

    const Vec3 extent = box.Extent();
    const float scale =
        extent.y > extent.x ? static_cast<float>(height) / extent.y : static_cast<float>(width) / extent.x;
    std::ranges::transform(points, transformed_.begin(), [&](const Vec3& point) {
        const Vec3 inBox = point - box.min;
        return TransformedVertex{.x = ToInt(inBox.x * scale), .y = ToInt(inBox.y * scale), .depth = ToInt(inBox.z)};
    });
}

std::span<std::uint8_t> PPolyset::Shades() {
    SetWorkBuffers();
    return shades_;
}

void PPolyset::LightVertices(const Vec3& light) { Light(Shades(), geometry_->vertexNormals, &vertexMask_, light); }

void PPolyset::LightFaces(const Vec3& light) { Light(Shades(), geometry_->faceNormals, &faceMask_, light); }

void PPolyset::LightAllVertices(const Vec3& light) { Light(Shades(), geometry_->vertexNormals, nullptr, light); }

void PPolyset::LightGroups() {
    const PLightNode* source = CurrentLightGroup.Get();
    if (!source) return;

    const std::span<std::uint8_t> shades = Shades();
    const std::vector<Vec3>& normals = geometry_->vertexNormals;
    const int total = static_cast<int>(normals.size());
    ForEachGroup(groups, &PolysetGroup::vertexCount, total, [&](const PolysetGroup& group, Range vertices) {
        const Vec3 light = Vec3InverseTransform(source->view.t, group.view).Normalized();
        for (int index = vertices.first; index < vertices.end; ++index) {
            shades[index] = ToShade(std::rint(Dot(light, normals[index]) * kShadeSwing));
        }
    });
}
