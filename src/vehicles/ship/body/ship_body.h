#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/maths/quaternion.h"
#include "core/maths/sample_buffer.h"
#include "vehicles/tuning/tuning.h"

class OShip;

// A ship's rigid body: four point masses, one under each booster, integrated into one position and one orientation.
// Rates are per 40-ms frame. A step moves the body by the sum of the four velocities, not by their mean.
class ShipBody {
public:
    static constexpr int kPointCount = kBoosterCount;

    ShipBody() { Reset(); }

    // Brings the body to rest, upright and facing +z, and forgets where it has been. Masses and tuning stay.
    void Reset();

    // Advances `pose`, the hull's local matrix. With an owner the ground blocks and deflects the step.
    void Step(Matrix& pose, OShip* owner);

    // The same for a ship that another computer steers: extrapolates and smooths the states received, but never
    // carries it further than its top speeds would have in the time.
    void StepRemote(Matrix& pose);

    // Puts the ship where the latest state received has it, to wait there for the next. False when none has come.
    bool StandAtLatestState(Matrix& pose);

    // `snap` forgets the earlier states, so that this one is not extrapolated from them.
    void SetNetworkState(const Vec3& position, const Quaternion& orientation, bool snap = false);

    // Acts in the next step, as a speed change of force / mass x FrameStep squared. A point without mass ignores it.
    void AddPointForce(int point, const Vec3& force);

    // Acts in the next step, as a speed change of impulse x FrameStep, whatever the mass.
    void AddPointImpulse(int point, const Vec3& impulse) { points_[point].impulse += impulse; }

    // The same on each of the four points.
    void AddForce(const Vec3& force);
    void AddImpulse(const Vec3& impulse);

    // Sets the point's acceleration to force / mass. It lasts until it is set again.
    void SetPointAcceleration(int point, const Vec3& force);

    const Vec3& PointVelocity(int point) const { return points_[point].velocity; }
    Vec3 VelocitySum() const;
    Vec3 MeanVelocity() const { return VelocitySum() / kPointCount; }
    void ScaleVelocities(float factor);
    void ClearVelocities();
    void ClearAccelerations();

    const Vec3& AngularVelocity() const { return angularVelocity_; }
    const Quaternion& Orientation() const { return orientation_; }
    void SetOrientation(const Quaternion& orientation) { orientation_ = orientation; }
    bool IsUpsideDown() const { return upsideDown_; }

    float TotalMass() const;
    void SetPointMass(int point, float mass) { points_[point].mass = mass; }
    void SetLinkOffset(int point, const Vec3& offset) { points_[point].linkOffset = offset; }  // in world axes

    // Friction, rotation retention, torque factors and speed limits.
    void SetHandling(const HandlingTuning& handling);
    void SetFriction(const Vec3& friction) { friction_ = friction; }
    const Vec3& Friction() const { return friction_; }

    // A turn about the vertical that every step applies until it is set again.
    void SetHeadingTurn(BinAngle turn) { headingTurn_ = turn; }

    // Without rotation, as during the count-down, only the heading turn changes the orientation.
    void EnableRotation(bool enabled) { rotates_ = enabled; }

    // A wreck falls half as fast again.
    void SetWreckGravity(bool on) { wreckGravity_ = on; }

private:
    struct Point {
        float mass = 0;
        Vec3 linkOffset;
        Vec3 velocity;
        Vec3 impulse;
        Vec3 acceleration;
        Vec3 force;  // already divided by the mass
    };

    struct NetworkState {
        Vec3 position;
        Quaternion orientation;
        std::int32_t tick = 0;
    };

    static constexpr float kUnlimited = 1e9f;
    static constexpr int kHistoryLength = 16;

    void Accelerate(float step);
    void Spin(float step);
    Matrix Turn() const;
    Vec3 LimitSpeed(Vec3 move, float frames) const;
    bool PredictRemote(Matrix& pose);

    std::array<Point, kPointCount> points_;
    Quaternion orientation_;
    Vec3 angularVelocity_;
    BinAngle headingTurn_ = 0;
    bool rotates_ = true;
    bool wreckGravity_ = false;
    bool upsideDown_ = false;

    Vec3 friction_;
    Vec3 rotationRetention_;
    Vec3 torqueFactors_{2, 1, 2};
    float maxUpSpeed_ = kUnlimited;
    float maxDownSpeed_ = kUnlimited;
    float maxHorizontalSpeed_ = kUnlimited;

    std::optional<NetworkState> received_;  // waits for the next remote step
    std::optional<NetworkState> latest_;
    std::optional<NetworkState> previous_;
    std::optional<PSampleBuffer> history_;  // starts from where the ship is at its first remote step
};
