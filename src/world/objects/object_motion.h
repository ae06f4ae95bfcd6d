#pragma once

#include "core/maths/vec3.h"

// Something that pushes moving points, such as a wind.
class ForceSource {
public:
    virtual ~ForceSource() = default;
    virtual Vec3 Force() const = 0;
};

enum class MotionState { kNotStepped, kOnGround, kRising, kFalling };

// Moves a point under gravity, a force and drag, and bounces it off the current world's bare landscape. Rates are per
// 40-ms frame. Gravity is scaled by the mass: heavy things fall faster, and a negative mass rises.
class ObjectMotion {
public:
    enum Flags : unsigned { kMoving = 1, kVerticalDrag = 2 };

    // Also stops the point, and forgets its state, ground clearance and force source.
    void Init(float mass, float bounce, float drag, unsigned flags);

    // Advances `position` by one `FrameStep`. A step that would leave the grid changes only the velocity.
    void Step(Vec3& position);

    void Enable() { flags_ |= kMoving; }
    void Disable() { flags_ &= ~unsigned{kMoving}; }
    bool IsEnabled() const { return flags_ & kMoving; }
    MotionState State() const { return state_; }

    float Mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass; }

    // The share of the downward speed that is kept, reversed, on the ground.
    float Bounce() const { return bounce_; }
    void SetBounce(float bounce) { bounce_ = bounce; }

    // The share of the velocity that is lost in a frame.
    float Drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }

    Vec3& Velocity() { return velocity_; }
    const Vec3& Velocity() const { return velocity_; }
    void SetVelocity(const Vec3& velocity) { velocity_ = velocity; }
    void SetVelocity(float x, float y, float z) { velocity_ = {x, y, z}; }

    // The height above the landscape at which the point rests.
    float GroundClearance() const { return groundClearance_; }
    void SetGroundClearance(float clearance) { groundClearance_ = clearance; }

    // The source is borrowed, and may be null.
    const ForceSource* GetForceSource() const { return forceSource_; }
    void SetForceSource(const ForceSource* source) { forceSource_ = source; }

private:
    void Accelerate();
    void MeetGround(float ground, float previousHeight, float& height);
    void ApplyDrag();

    unsigned flags_ = 0;
    MotionState state_ = MotionState::kNotStepped;
    float mass_ = 0;
    float bounce_ = 0;
    float drag_ = 0;
    Vec3 velocity_{};
    float groundClearance_ = 0;
    const ForceSource* forceSource_ = nullptr;
};
