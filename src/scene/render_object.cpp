#include "scene/render_object.h"

#include <cmath>

#include "core/text/text_stream.h"
#include "imaging/shader.h"
#include "raster/viewport.h"
#include "scene/frame_dump.h"
#include "scene/mesh/polyset.h"
#include "scene/scene_root.h"

namespace {

// Screen positions here are in half screen widths from the middle.
constexpr float kFarOffScreen = 2;
constexpr float kDepthAtTheEye = 0.001f;

bool IsOnScreen(float position) { return position >= -1 && position < 1; }

}  // namespace

P3DObject::P3DObject(std::string_view name, PFrame* parent) : PFrame(name, parent) {}

P3DObject::~P3DObject() {
    PDepthBuckets::Remove(*this);
    if (CurrentGel == this) CurrentGel = nullptr;
}

void P3DObject::Update(PFrame* parent) {
    PFrame::Update(parent);
    worldBounds_ = localBounds_.Transformed(world);
}

void P3DObject::UpdateViewBounds() {
    viewBounds_ = localBounds_.Transformed(view);
    viewDepth = viewBounds_.centre.z;
}

void P3DObject::SetFlags(std::uint32_t set, std::uint32_t clear, int shaderIndex) {
    const std::uint32_t toSet = (set & MasterStyleEnable) | MasterStyleForce;
    const std::uint32_t toClear = clear & ~MasterStyleForce;
    renderFlags_ = (renderFlags_ & ~toClear) | toSet;

    if (PShader* chosen = shaderIndex >= 0 ? Shader(shaderIndex) : nullptr) {
        chosen->SetFlags(toSet, toClear);
    } else {
        for (int index = 0; index < ShaderCount(); ++index) Shader(index)->SetFlags(toSet, toClear);
    }
    RecomputeFlags();
}

void P3DObject::RecomputeFlags() {
    std::uint32_t shaderFlags = 0;
    for (int index = 0; index < ShaderCount(); ++index) shaderFlags |= Shader(index)->Flags();
    renderFlags_ = (renderFlags_ & ~RenderFlags::kShaderFlags) | (shaderFlags & RenderFlags::kShaderFlags);
}

bool P3DObject::IsVisible() {
    const bool visible = IsSphereInView();
    renderFlags_ = visible ? renderFlags_ & ~RenderFlags::kOutsideView : renderFlags_ | RenderFlags::kOutsideView;
    return visible;
}

bool P3DObject::IsSphereInView() const {
    const Vec3& centre = viewBounds_.centre;
    const float radius = localBounds_.radius;
    if (centre.z + radius < 0 || centre.z > static_cast<float>(ViewportState.FarDistance)) return false;
    if (std::abs(viewDepth) <= radius) return true;

    const float scale = FocalFactor / (centre.z != 0 ? centre.z : kDepthAtTheEye);
    const auto across = [&](float offset) { return scale * (centre.x + offset); };
    const auto up = [&](float offset) { return scale * (centre.y + offset) - HorizonShift; };
    const bool withinSides = IsOnScreen(across(0));
    const bool withinTopAndBottom = IsOnScreen(up(0));
    if (withinSides && withinTopAndBottom) return true;
    if (std::abs(withinSides ? up(0) : across(0)) > kFarOffScreen) return false;

    if (withinTopAndBottom) return IsOnScreen(across(centre.x > 0 ? -radius : radius));
    return withinSides && (IsOnScreen(up(-radius)) || IsOnScreen(up(radius)));
}

void P3DObject::SetBoundingSegment(const Vec3& firstEnd, const Vec3& secondEnd, float radius) {
    Bounds bounds;
    bounds.SetCapsule(firstEnd, secondEnd, radius);
    bounds.SetSphere((firstEnd + secondEnd) / 2, Distance(firstEnd, secondEnd));
    SetLocalBounds(bounds);
}

void P3DObject::SetBoundingSphere(const Vec3& centre, float radius) {
    Bounds bounds = localBounds_;
    bounds.hasSegment = false;
    bounds.SetSphere(centre, radius);
    SetLocalBounds(bounds);
}

void P3DObject::SetLocalBounds(const Bounds& bounds) {
    localBounds_ = bounds;
    worldBounds_ = bounds.Transformed(world);
}

void P3DObject::InsertInDepthBuckets() {
    if (CurrentSceneRoot && !IsHidden()) CurrentSceneRoot->Buckets().Insert(*this);
}

void P3DObject::Dump(TextStream& stream) const {
    PFrame::Dump(stream);
    if (!IsMesh() && Kind() != FrameKind::kJoint) return;

    const Bounds& bounds = localBounds_;
    DumpIndent(stream);
    stream << " bcylinder " << bounds.segmentRadius << " " << bounds.firstEnd << " " << bounds.secondEnd << "\n";
    DumpIndent(stream);
    stream << " bsphere " << bounds.radius << " " << bounds.centre << "\n";
    if (const PPolyset* polyset = Polyset()) polyset->Dump(stream);
    DumpIndent(stream);
}
