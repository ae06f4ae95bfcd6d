// A mesh as an object of the scene: its levels of detail and its way to the screen.

#include "scene/mesh/mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/maths/convert.h"
#include "scene/scene_root.h"

namespace {

constexpr float kLevelsPerUnitDepth = 0.0007142857f;  // a coarser level about every 1400 units

// How far the eye or the light must have turned, as 1 - |cosine|, before the work is done again.
constexpr float kCullingThreshold = 0.005f;
constexpr float kCoarseCullingThreshold = 0.25f;
constexpr float kShadingThresholdPerUnitDepth = 1.0f / 48000;

// Beyond either of these, one depth serves for a whole triangle.
constexpr float kConstantDepthNearness = 7000;
constexpr float kConstantDepthNearnessPerEdge = 40;

float TurnBetween(const Vec3& a, const Vec3& b) { return 1 - std::abs(Dot(a, b)); }

}  // namespace

void PMesh::SetLevels(std::vector<PPolyset> levels) {
    levels_ = std::move(levels);
    Refresh();
    BoundingCylinder();
}

int PMesh::LevelFor(int index) const {
    const int count = static_cast<int>(levels_.size());
    return index >= 0 && index < count ? index : std::max(count - 1, 0);
}

void PMesh::SelectPolyset(int index) {
    level_ = LevelFor(index);
    eyeDirection_ = cullingDirection_ = shadingDirection_ = Vec3Zero;
}

int PMesh::ShaderCount() const { return levels_.empty() ? 0 : static_cast<int>(levels_[level_].shaders.size()); }

PShader* PMesh::Shader(int index) {
    return index >= 0 && index < ShaderCount() ? &levels_[level_].shaders[index] : nullptr;
}

void PMesh::Refresh() {
    SelectPolyset(0);
    RecomputeFlags();
}

void PMesh::CopyFrom(const PMesh& other) {
    Rename(other.Name());
    levels_.resize(other.levels_.size());
    for (std::size_t level = 0; level < levels_.size(); ++level) levels_[level].CopyFrom(other.levels_[level]);
    SetLocalBounds(other.LocalBounds());
    Refresh();
}

void PMesh::Transform(const Matrix& matrix) {
    for (PPolyset& level : levels_) level.Transform(matrix);
    BoundingCylinder();
}

void PMesh::NoteChange(std::uint32_t change, std::uint32_t outdated) {
    pendingChanges = (pendingChanges & ~outdated) | change;
}

void PMesh::Enable() {
    P3DObject::Enable();
    NoteChange(kMeshEnabled, kMeshHidden | kMeshDisabled);
}

void PMesh::Disable() {
    P3DObject::Disable();
    NoteChange(kMeshDisabled, kMeshShown | kMeshHidden | kMeshEnabled);
}

void PMesh::ShowInView(int viewNumber) {
    Enable();
    P3DObject::ShowInView(viewNumber);
    NoteChange(kMeshShown, kMeshHidden | kMeshEnabled | kMeshDisabled);
}

void PMesh::HideInView(int viewNumber) {
    P3DObject::HideInView(viewNumber);
    NoteChange(kMeshHidden, kMeshShown | kMeshEnabled);
}

void PMesh::Update(PFrame* parent) {
    P3DObject::Update(parent);
    UpdateViewBounds();
    LocateEye();
    IsVisible();

    lightInUse_ = std::exchange(lightGroup, {});
    if (!lightInUse_.Get() && CurrentSceneRoot) lightInUse_ = &CurrentSceneRoot->LightGroup();
    InsertInDepthBuckets();
}

void PMesh::LocateEye() {
    eyePosition_ = Vec3InverseTransform(Vec3Zero, view);
    inverseEyeDistance_ = 1 / eyePosition_.Length();
    eyeDirection_ = eyePosition_.Normalized();
}

void PMesh::Prepare() {
    ForgetCommands();
    if (IsHidden() || levels_.empty()) return;

    if (Flags() & RenderFlags::kDetailByDistance) ChooseLevelByDistance();
    if (Flags() & RenderFlags::kDepthTestByDistance) ChooseDepthTest();
    CullIfNeeded();
    if (Polyset()->TransformVisibleVertices(view, Flags()).IsOutOfSight()) return;
    ShadeIfNeeded();
    EmitPolyset();
}

void PMesh::ChooseLevelByDistance() {
    // In double the product is exact, so a depth of just 1400 still gets the finer level.
    const int level = LevelFor(ToInt(double{view.t.z} * kLevelsPerUnitDepth));
    if (level != level_) SelectPolyset(level);
}

void PMesh::ChooseDepthTest() {
    const std::optional<EdgeStats>& edges = Polyset()->Geometry().edgeStats;
    const bool constant = inverseEyeDistance_ > kConstantDepthNearness ||
                          (edges && inverseEyeDistance_ > kConstantDepthNearnessPerEdge * edges->meanHorizontal);
    SetRenderFlags(Flags() | (constant ? RenderFlags::kConstantDepthTest : RenderFlags::kInterpolatedDepthTest));
}

void PMesh::CullIfNeeded() {
    PPolyset& polyset = *Polyset();
    const float threshold = Flags() & RenderFlags::kCoarseCulling ? kCoarseCullingThreshold : kCullingThreshold;
    if (polyset.IsCulled() && TurnBetween(eyeDirection_, cullingDirection_) < threshold) return;

    cullingDirection_ = eyeDirection_;
    polyset.ClearVisibility();
    polyset.CullBackFaces(eyePosition_);
    shadedAs_ = 0;  // faces may have come into view that were never lit
}

void PMesh::ShadeIfNeeded() {
    const std::uint32_t style = Flags() & (RenderFlags::kLit | RenderFlags::kGouraud);
    const PLightNode* light = lightInUse_.Get();
    if (!light && CurrentSceneRoot) light = &CurrentSceneRoot->LightGroup();
    if (!style || !light) return;

    CurrentLightGroup = light;
    const Vec3 direction = Vec3InverseTransform(light->view.t, view).Normalized();
    const float threshold = ViewBounds().centre.z * kShadingThresholdPerUnitDepth;
    const bool upToDate = shadedAs_ == style && TurnBetween(direction, shadingDirection_) < threshold;
    if (upToDate && !(Flags() & RenderFlags::kCoarseCulling)) return;

    shadedAs_ = style;
    shadingDirection_ = direction;
    if (style & RenderFlags::kGouraud) {
        Polyset()->LightVertices(direction);
    } else {
        Polyset()->LightFaces(direction);
    }
}

void PMesh::EmitPolyset() {
    commandStart_ = RenderCommandBuffer.NextPosition();
    Polyset()->DrawBackToFront();
}

void PMesh::Draw() {
    if (commandStart_) ExecuteRenderList(*commandStart_);
    ForgetCommands();
}
