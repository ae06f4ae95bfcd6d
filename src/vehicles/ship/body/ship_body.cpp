#include "vehicles/ship/body/ship_body.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "arena/bearings.h"
#include "core/clock.h"
#include "vehicles/ship/body/ground_contact.h"

namespace {

constexpr float kGravity = -0.008f;  // for each unit of mass, so heavy ships fall faster
constexpr float kWreckGravity = 1.5f * kGravity;
constexpr float kLongestStep = 2;
constexpr float kRadiansPerSpin = 6e-7f;

// A remote ship is not extrapolated across a jump as long as this, and stands still when its news is this old.
constexpr float kJumpDistance = 1000;
constexpr int kStaleTicks = kTicksPerSecond;

Matrix RotationAbout(const Vec3& axis, float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const auto turned = [&](const Vec3& v) {
        return v * cosine + Cross(axis, v) * sine + axis * (Dot(axis, v) * (1 - cosine));
    };
    return {turned(Vec3UnitX), turned(Vec3UnitY), turned(Vec3UnitZ)};
}

bool IsFinite(const Matrix& m) { return m.r0.IsFinite() && m.r1.IsFinite() && m.r2.IsFinite() && m.t.IsFinite(); }

}  // namespace

void ShipBody::Reset() {
    constexpr Vec3 kOffsets[kPointCount] = {{1000, 0, 1000}, {1000, 0, -1000}, {-1000, 0, 1000}, {-1000, 0, -1000}};
    for (int i = 0; i < kPointCount; ++i) points_[i] = {.mass = points_[i].mass, .linkOffset = kOffsets[i]};
    orientation_ = {};
    angularVelocity_ = {};
    headingTurn_ = 0;
    wreckGravity_ = false;
    upsideDown_ = false;
    received_ = latest_ = previous_ = std::nullopt;
    history_.reset();
}

void ShipBody::Step(Matrix& pose, OShip* owner) {
    const float step = std::min(FrameStep, kLongestStep);
    Accelerate(step);
    Vec3 move = VelocitySum() * step;
    if (owner) move = GroundCollision(*owner, move);
    Spin(step);

    Matrix next = Turn();
    next.t = pose.t + LimitSpeed(move, FrameStep);
    if (IsFinite(next)) {
        pose = next;
    } else {
        Reset();  // wild tuning values have made the sums overflow
    }
    orientation_ = MatrixToQuaternion(pose);
    upsideDown_ = pose.r1.y < 0;
}

void ShipBody::Accelerate(float step) {
    const Vec3 kept = Vec3::All(1) - friction_ * step;
    for (Point& point : points_) {
        point.acceleration += std::exchange(point.force, {}) * step;
        point.velocity = MulComponents(point.velocity, kept);
        point.velocity += (std::exchange(point.impulse, {}) + point.acceleration) * step;
        point.velocity.y += point.mass * (wreckGravity_ ? kWreckGravity : kGravity) * step;
    }
}

void ShipBody::Spin(float step) {
    Vec3 torque;
    for (const Point& point : points_) {
        torque += Cross(point.linkOffset, MulComponents(torqueFactors_, point.acceleration)) * point.mass;
    }
    angularVelocity_ = (torque + MulComponents(angularVelocity_, rotationRetention_)) * step;
}

// The orientation after this step's spin and heading turn.
Matrix ShipBody::Turn() const {
    Matrix rotation = QuaternionToMatrix(orientation_);
    const float spin = angularVelocity_.Length();
    if (rotates_ && spin != 0) rotation.PostMultiply(RotationAbout(angularVelocity_ / spin, spin * kRadiansPerSpin));
    if (headingTurn_ != 0) rotation.PostMultiply(Matrix::FromAngles({0, headingTurn_, 0}));
    return rotation;
}

// The limits hold back a move over that many frames, but leave the velocities as they are.
Vec3 ShipBody::LimitSpeed(Vec3 move, float frames) const {
    const Vec3 level = Horizontal(move);
    const float reach = maxHorizontalSpeed_ * frames;
    const float rise = std::min(std::max(move.y, -maxDownSpeed_ * frames), maxUpSpeed_ * frames);
    move = level.Length() > reach ? level.Normalized() * reach : level;
    move.y = rise;
    return move;
}

void ShipBody::SetNetworkState(const Vec3& position, const Quaternion& orientation, bool snap) {
    received_ = {position, orientation};
    if (snap) latest_ = previous_ = std::nullopt;
}

void ShipBody::StepRemote(Matrix& pose) {
    Matrix next = pose;
    if (!PredictRemote(next)) return;
    if (!history_) history_.emplace(kHistoryLength, pose.t);
    history_->Push(next.t);
    next.t = history_->Average();
    if (!IsFinite(next)) return;

    // The sign is reversed; what reads a remote ship's velocity wants only its size.
    for (Point& point : points_) point.velocity = (pose.t - next.t) / kPointCount;
    pose = next;
}

// False when the ship is to stand still.
bool ShipBody::PredictRemote(Matrix& pose) {
    const bool isNew = received_.has_value();
    if (isNew) {
        previous_ = std::exchange(latest_, std::exchange(received_, std::nullopt));
        latest_->tick = TickCount;
    }
    if (isNew || !previous_) {
        if (latest_) pose = QuaternionToMatrix(latest_->orientation, latest_->position);
        return true;
    }

    const int interval = TickDifference(latest_->tick, previous_->tick);
    const int age = TicksSince(latest_->tick);
    if (interval <= 0 || age <= 0 || age > kStaleTicks) return false;

    // The interval is measured between arrivals, and after a stall two states that were sent far apart may arrive a
    // frame apart. The top speeds bound the guess.
    const Vec3 travel = latest_->position - previous_->position;
    if (FlatLength(travel) < kJumpDistance) {
        const Vec3 guess = travel * (static_cast<float>(age) / static_cast<float>(interval));
        pose.t = latest_->position + LimitSpeed(guess, static_cast<float>(age) / kTicksPerFrame);
    }
    return true;
}

bool ShipBody::StandAtLatestState(Matrix& pose) {
    if (!latest_) return false;
    pose = QuaternionToMatrix(latest_->orientation, latest_->position);
    previous_.reset();
    history_.reset();
    return true;
}

void ShipBody::AddPointForce(int point, const Vec3& force) {
    if (points_[point].mass != 0) points_[point].force += force / points_[point].mass;
}

void ShipBody::SetPointAcceleration(int point, const Vec3& force) {
    if (points_[point].mass != 0) points_[point].acceleration = force / points_[point].mass;
}

void ShipBody::AddForce(const Vec3& force) {
    for (int i = 0; i < kPointCount; ++i) AddPointForce(i, force);
}

void ShipBody::AddImpulse(const Vec3& impulse) {
    for (Point& point : points_) point.impulse += impulse;
}

Vec3 ShipBody::VelocitySum() const {
    Vec3 sum;
    for (const Point& point : points_) sum += point.velocity;
    return sum;
}

void ShipBody::ScaleVelocities(float factor) {
    for (Point& point : points_) point.velocity *= factor;
}

void ShipBody::ClearVelocities() {
    for (Point& point : points_) point.velocity = point.impulse = {};
}

void ShipBody::ClearAccelerations() {
    for (Point& point : points_) point.acceleration = point.force = {};
}

float ShipBody::TotalMass() const {
    float total = 0;
    for (const Point& point : points_) total += point.mass;
    return total;
}

void ShipBody::SetHandling(const HandlingTuning& handling) {
    friction_ = handling.friction;
    rotationRetention_ = {handling.rotationRetentionXZ, handling.rotationRetentionY, handling.rotationRetentionXZ};
    torqueFactors_ = handling.torqueFactors;
    maxUpSpeed_ = handling.maxUpSpeed;
    maxDownSpeed_ = handling.maxDownSpeed;
    maxHorizontalSpeed_ = handling.maxHorizontalSpeed;
}
