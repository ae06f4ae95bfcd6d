#include "scene/mesh/polyset.h"

#include <algorithm>

namespace {

// What the parts of a polyset are reckoned to weigh in the memory statistics.
constexpr int kPolysetBytes = 84;
constexpr int kTransformBytesPerVertex = 33;
constexpr int kMaskSlackBytes = 8;
constexpr int kVertexBytes = 16;
constexpr int kFaceBytes = 8;
constexpr int kBspNodeBytes = 12;
constexpr int kShaderBytes = 60;
constexpr int kGroupBytes = 80;
constexpr int kFrameBytes = 76;
constexpr int kEdgeStatsBytes = 36;

template <class T>
void AppendTo(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

// For the lists that must be complete or empty: what only one side has is padded for the other.
template <class T>
void AppendInStep(std::vector<T>& list, int count, const std::vector<T>& more, int moreCount) {
    if (list.empty() && more.empty()) return;
    list.resize(count);
    AppendTo(list, more);
    list.resize(count + moreCount);
}

}  // namespace

PolysetGeometry& PPolyset::Edit() {
    MakeUnique();
    culled_ = false;
    MarksChanged();
    return *geometry_;
}

void PPolyset::MakeUnique() {
    if (geometry_.use_count() > 1) geometry_ = std::make_shared<PolysetGeometry>(*geometry_);
}

void PPolyset::Finish() {
    ComputeFaceNormals();
    ComputeVertexNormals();
    RebuildBsp();
    Edit().edgeStats = geometry_->MeasureEdges();
    ScaleUvsToTexels(true);
}

void PPolyset::CopyFrom(const PPolyset& other) {
    geometry_ = other.geometry_;
    shaders.resize(other.shaders.size());
    for (std::size_t index = 0; index < shaders.size(); ++index) shaders[index].CopyFrom(other.shaders[index]);
    groups = other.groups;
    culled_ = false;
    MarksChanged();
}

void PPolyset::Append(const PPolyset& other) {
    PPolyset added = other;
    added.ScaleUvsToTexels(geometry_->uvsInTexels);
    for (PolysetFace& face : added.Edit().faces) {
        for (int& vertex : face.vertices) vertex += VertexCount();
        face.shader += static_cast<int>(shaders.size());
    }

    const PolysetGeometry& more = added.Geometry();
    PolysetGeometry& geometry = Edit();
    AppendInStep(geometry.vertexNormals, VertexCount(), more.vertexNormals, added.VertexCount());
    AppendInStep(geometry.faceNormals, FaceCount(), more.faceNormals, added.FaceCount());
    AppendInStep(geometry.faceUvs, FaceCount(), more.faceUvs, added.FaceCount());
    AppendTo(geometry.vertices, more.vertices);
    AppendTo(geometry.faces, more.faces);
    AppendTo(shaders, added.shaders);
    AppendTo(groups, added.groups);
}

int PPolyset::MemorySize() const {
    const int maskBytes = VertexCount() + (VertexCount() + FaceCount()) / 8 + kMaskSlackBytes;
    return kPolysetBytes + kTransformBytesPerVertex * static_cast<int>(transformed_.size()) + maskBytes;
}

int PPolyset::DataSize() const {
    const PolysetGeometry& geometry = *geometry_;
    return static_cast<int>(kVertexBytes * geometry.vertices.size() + kFaceBytes * geometry.faces.size() +
                            kBspNodeBytes * geometry.bspNodes.size() + sizeof(FaceUvs) * geometry.faceUvs.size() +
                            sizeof(Vec3) * (geometry.vertexNormals.size() + geometry.faceNormals.size()) +
                            kShaderBytes * shaders.size() + kGroupBytes * groups.size() +
                            kFrameBytes * geometry.frames.size() + (geometry.edgeStats ? kEdgeStatsBytes : 0));
}

void PPolyset::SetWorkBuffers() {
    if (std::ssize(faceMask_) != FaceCount() || std::ssize(vertexMask_) != VertexCount()) MarksChanged();
    faceMask_.resize(FaceCount());
    vertexMask_.resize(VertexCount());
    shades_.resize(std::max(FaceCount(), VertexCount()));
    transformed_.resize(VertexCount());
}
