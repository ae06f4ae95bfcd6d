#include "scene/frame.h"

#include "core/text/text_stream.h"
#include "scene/frame_dump.h"

namespace {

// The camera turns about the vertical axis alone, which leaves five entries of its rotation to multiply by.
Vec3 TurnByHeading(const Vec3& v, const Matrix& camera) {
    return {v.x * camera.r0.x + v.z * camera.r2.x, v.y * camera.r1.y, v.x * camera.r0.z + v.z * camera.r2.z};
}

Matrix SeenFrom(const Matrix& camera, const Matrix& world) {
    return {TurnByHeading(world.r0, camera), TurnByHeading(world.r1, camera), TurnByHeading(world.r2, camera),
            TurnByHeading(world.t, camera) + camera.t};
}

std::string_view KindWord(FrameKind kind) {
    switch (kind) {
        case FrameKind::kMesh: return "mesh ";
        case FrameKind::kAnimatedMesh: return "amesh ";
        case FrameKind::kJoint: return "joint ";
        case FrameKind::kSprite: return "sprite ";
        default: return "frame ";
    }
}

}  // namespace

PFrame::PFrame(PFrame* parent) { Attach(parent); }

PFrame::PFrame(std::string_view name, PFrame* parent) : rotationMode(RotationMode::kAngles), frameName(name) {
    Attach(parent);
}

PFrame::~PFrame() {
    controllers.DeleteAll();
    Detach();
    while (firstChild_) firstChild_->Detach();
}

void PFrame::Attach(PFrame* parent) {
    Detach();
    if (!parent) return;

    parent_ = parent;
    depth_ = parent->depth_ + 1;
    previous_ = parent->lastChild_;
    (previous_ ? previous_->next_ : parent->firstChild_) = this;
    parent->lastChild_ = this;
}

void PFrame::Detach() {
    if (!parent_) return;

    (previous_ ? previous_->next_ : parent_->firstChild_) = next_;
    (next_ ? next_->previous_ : parent_->lastChild_) = previous_;
    parent_ = next_ = previous_ = nullptr;
    depth_ = 0;
}

void PFrame::Update(PFrame* parent) {
    if (mixer.ActiveCount() != 0) ApplyMixer();
    if (!controllers.IsEmpty()) controllers.TickAll();

    if (!parent) {
        world = local;
    } else if (rotationMode == RotationMode::kFollowParent) {
        world = parent->world;
        view = parent->view;
    } else {
        TurnByAngles(local);
        world = ComposeWorld(local, parent->world, parent->pivot);
        view = SeenFrom(CameraViewMatrix, world);
    }
}

void PFrame::ApplyMixer() {
    mixer.Update();
    const FrameVelocity& velocity = mixer.Output();
    for (int axis = 0; axis < 3; ++axis) angles_[axis] += ToBinAngle(velocity.angular[axis]);
    local.t += velocity.linear;
}

void PFrame::TurnByAngles(Matrix& matrix) const {
    if (rotationMode == RotationMode::kHeading) matrix.SetRotationY(angles_.y);
    if (rotationMode == RotationMode::kAngles) matrix.SetAngles(angles_);
}

Matrix PFrame::ComposeWorld(Matrix turned, const Matrix& parentWorld, const Vec3& parentPivot) const {
    if (rotationMode == RotationMode::kPositionOnly) {
        return {parentWorld.r0, parentWorld.r1, parentWorld.r2, Vec3Transform(turned.t, parentWorld)};
    }
    turned.t += pivot - parentPivot;
    return MatrixMultiply(parentWorld, turned);
}

Matrix PFrame::CurrentPlacement() const {
    if (!parent_) return local;
    if (rotationMode == RotationMode::kFollowParent) return parent_->CurrentPlacement();
    Matrix turned = local;
    TurnByAngles(turned);
    return ComposeWorld(turned, parent_->CurrentPlacement(), parent_->pivot);
}

void PFrame::UpdateSubtree(PFrame* first) {
    for (PFrame* frame = first; frame;) {
        PFrame* const parent = frame->parent_;
        PFrame* const formerNext = frame->next_;
        if (frame->enabled_) {
            frame->Update(parent);
            UpdateSubtree(frame->firstChild_);
        }
        // The links are read late because updates attach frames. One that has moved away no longer leads on.
        frame = frame->parent_ == parent ? frame->next_ : formerNext;
    }
}

void PFrame::SetWorldPosition(const Vec3& position) {
    world.t = position;
    local.t = parent_ ? Vec3InverseTransform(world.t, parent_->world) : world.t;
}

void PFrame::SetAngles(const AngleTriple& angles) {
    angles_ = angles;
    if (rotationMode != RotationMode::kAngles) local.SetAngles(angles_);
}

void PFrame::SetAngleX(int angle) {
    angles_.x = static_cast<BinAngle>(angle);
    if (rotationMode != RotationMode::kAngles) local.SetRotationX(angle);
}

void PFrame::SetAngleY(int angle) {
    angles_.y = static_cast<BinAngle>(angle);
    if (rotationMode != RotationMode::kAngles) local.SetRotationY(angle);
}

void PFrame::SetAngleZ(int angle) {
    angles_.z = static_cast<BinAngle>(angle);
    if (rotationMode != RotationMode::kAngles) local.SetRotationZ(angle);
}

AngleTriple PFrame::GetWorldAngles() const { return MatrixToAnglesUpright(world); }

void PFrame::SetWorldRotation(const AngleTriple& angles) {
    if (!parent_) return SetAngles(angles);

    const Matrix inParent = MatInvMul(parent_->world, Matrix::FromAngles(angles));
    if (rotationMode == RotationMode::kLocalMatrix) {
        local.SetRotation(inParent);
    } else {
        SetAngles(MatrixToAnglesUpright(inParent));
    }
}

void PFrame::Dump(TextStream& stream) const {
    DumpIndent(stream);
    stream << KindWord(kind_) << frameName << " rotate ";
    PrintAngles(stream, angles_);
    stream << " position " << local.t << " pivot " << pivot << "\n";

    DumpIndent(stream);
    stream << " wrot ";
    PrintAngles(stream, GetWorldAngles());
    stream << " wpos " << world.t << "\n";
}
