#include "scene/segment_node.h"

#include <cmath>

#include "imaging/colour/remapping_palette.h"
#include "raster/clipper.h"
#include "raster/projection.h"
#include "raster/render_list.h"
#include "scene/scene_root.h"
#include "scene/shader_state.h"

namespace {

constexpr int kInitialColour = 128;

// A corner of a band, with its place across the band as a ramp position.
struct SegmentVertex {
    SegmentVertex(const Vec3& inView, int position)
        : point(ProjectVertex(inView, Rounding::kTowardZero)), rampPosition(position) {}

    ClipVertex Corner() const { return point.WithAttribute(rampPosition); }

    TransformedVertex point;
    int rampPosition;
};

// Unlike a face of a mesh, a band's triangle is dropped as soon as one corner lies beyond the far plane.
void DrawTriangle3D(const SegmentVertex& a, const SegmentVertex& b, const SegmentVertex& c) {
    const OutCode common = a.point.outCode & b.point.outCode & c.point.outCode;
    const OutCode any = a.point.outCode | b.point.outCode | c.point.outCode;
    if (!common && !(any & kOutFar)) EmitTriangle({a.Corner(), b.Corner(), c.Corner()}, any, 0);
}

bool IsTooShortToSee(const Vec3& band) { return std::abs(band.x) < 1 && std::abs(band.y) < 1 && std::abs(band.z) < 1; }

}  // namespace

PSegmentNode::PSegmentNode(PSegmentNode* partner, float bandHalfWidth)
    : P3DObject({}, CurrentSceneRoot), halfWidth(bandHalfWidth), partner_(partner) {
    SetKind(FrameKind::kSegment);
    rotationMode = RotationMode::kLocalMatrix;
    shader_.SetFlags(RenderFlags::kInterpolatedDepthTest | RenderFlags::kBlendRamp, 0);
    const PPalette* palette = CurrentRemap();
    shader_.SetColour(palette ? palette->ColourAt(kInitialColour) : Colour{}, kInitialColour);
    if (partner_) partner_->followers_.push_back(this);
}

PSegmentNode::~PSegmentNode() {
    for (PSegmentNode* follower : followers_) follower->partner_ = nullptr;
    if (partner_) std::erase(partner_->followers_, this);
}

void PSegmentNode::Update(PFrame* parent) {
    P3DObject::Update(parent);
    if (!partner_) return;

    viewDepth = view.t.z;
    const Vec2 onScreen = ViewportState.Project(partner_->view.t) - ViewportState.Project(view.t);
    const Vec3 direction = Vec3{onScreen.x, onScreen.y, 0}.Normalized();
    screenDirection_ = direction.IsFinite() ? Vec2{direction.x, direction.y} : Vec2{1, 0};
    InsertInDepthBuckets();
}

Vec3 PSegmentNode::SideOffset() const { return Vec3{screenDirection_.y, screenDirection_.x, 0} * halfWidth; }

void PSegmentNode::Draw() {
    if (!partner_ || IsHidden() || IsTooShortToSee(partner_->view.t - view.t)) return;

    const Vec3 ownOffset = SideOffset();
    const Vec3 partnerOffset = partner_->partner_ ? partner_->SideOffset() : ownOffset;
    const SegmentVertex partnerLow{partner_->view.t - partnerOffset, 0};
    const SegmentVertex partnerHigh{partner_->view.t + partnerOffset, kBrightestShade};
    const SegmentVertex ownLow{view.t - ownOffset, 0};
    const SegmentVertex ownHigh{view.t + ownOffset, kBrightestShade};

    const RenderList::Position commandStart = RenderCommandBuffer.NextPosition();
    RenderCommandBuffer.SetState(RasterStateFor(shader_));
    DrawTriangle3D(ownLow, partnerHigh, partnerLow);
    DrawTriangle3D(ownLow, ownHigh, partnerHigh);
    RenderCommandBuffer.End();
    ExecuteRenderList(commandStart);
}
