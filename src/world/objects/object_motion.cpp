#include "world/objects/object_motion.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "world/world.h"

namespace {

constexpr float kGravity = -0.08f;

// A point that meets the ground closes this share of its gap to it in a step, instead of snapping to it.
constexpr float kGroundEasing = 0.25f;

}  // namespace

void ObjectMotion::Init(float mass, float bounce, float drag, unsigned flags) {
    *this = {};
    mass_ = mass;
    bounce_ = bounce;
    drag_ = drag;
    flags_ = flags;
}

void ObjectMotion::Step(Vec3& position) {
    if (!IsEnabled()) return;
    Accelerate();
    Vec3 next = position + velocity_ * FrameStep;
    PWorld* world = CurrentWorld();
    if (!world || !world->Landscape() || !world->FindCell(next.x, next.z)) return;
    MeetGround(world->Landscape()->AltitudeAt(next.x, next.z) + groundClearance_, position.y, next.y);
    ApplyDrag();
    position = next;
}

void ObjectMotion::Accelerate() {
    velocity_.y += mass_ * kGravity * FrameStep;
    if (forceSource_ && mass_ != 0) velocity_ += forceSource_->Force() * FrameStep / std::abs(mass_);
}

void ObjectMotion::MeetGround(float ground, float previousHeight, float& height) {
    if (ground < height) {
        state_ = velocity_.y < 0 ? MotionState::kFalling : MotionState::kRising;
        return;
    }
    if (velocity_.y < 0) velocity_.y *= -bounce_;
    height = previousHeight + (ground - previousHeight) * kGroundEasing;
    state_ = MotionState::kOnGround;
}

void ObjectMotion::ApplyDrag() {
    // After a long frame drag stops the point; it must not turn it round.
    const float kept = std::max(1 - drag_ * FrameStep, 0.0f);
    velocity_.x *= kept;
    velocity_.z *= kept;
    if (flags_ & kVerticalDrag) velocity_.y *= kept;
}
