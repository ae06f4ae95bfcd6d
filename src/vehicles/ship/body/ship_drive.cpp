#include "vehicles/ship/body/ship_drive.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "scene/render_object.h"
#include "vehicles/ship/body/ground_contact.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/switches.h"

namespace {

constexpr float kBoosterPower = 24000;

// Thrust and strafe each give this much way to the other, so that a diagonal is no faster than either.
constexpr float kDiagonalLoss = 0.2929f;

// The stabilizer points the nose at this height over the ground ahead.
constexpr float kLookAheadHeight = 200;

// By booster: 1 at the front or on the left, -1 at the back or on the right.
constexpr float kFrontSign[kBoosterCount] = {1, 1, -1, -1};
constexpr float kLeftSign[kBoosterCount] = {1, -1, -1, 1};

// The ground under a booster is the mean of four samples, the last of which reaches farther for those at the back.
float HeightOverGround(const Vec3& position, int booster) {
    constexpr Vec3 kLastSample[kBoosterCount] = {{-4, 0, -4}, {-4, 0, -4}, {-4, 0, -16}, {-16, 0, -16}};
    float sum = 0;
    for (const Vec3& offset : {Vec3{-4, 0, 4}, Vec3{4, 0, 4}, Vec3{4, 0, -4}, kLastSample[booster]}) {
        sum += LandscapeHeightAt(position + offset);
    }
    return position.y - sum / 4;
}

float LiftAt(float height, const HoverTuning& hover) {
    const float cushion = kBoosterPower / (std::max(height, hover.minHeight) / hover.heightScale + hover.heightBias);
    const float spring = (hover.springHeight - height) * hover.springStiffness;
    return (cushion + hover.liftBias) * hover.liftFactor + spring;
}

// The angle by which an axis of the hull points above the horizon. It is scaled as an unsigned angle, so a correction
// that is not a whole number upsets the negative ones.
int LeanOf(const Vec3& axis, float correction) {
    const auto angle = static_cast<std::uint16_t>(RadiansToBinAngle(std::asin(std::clamp(axis.y, -1.0f, 1.0f))));
    return ToBinAngle(angle * correction);
}

}  // namespace

void ShipDrive::Run(const Steering& steering) {
    if (!ship_.Tuning().CanDrive()) return;
    ApplyGroundEffect(ship_);
    Hover();
    Tilt(steering, Stabilize());

    ship_.Body().AddForce(pushForce_ * pushFramesLeft_);
    pushFramesLeft_ = std::max(pushFramesLeft_ - FrameStep, 0.0f);
}

void ShipDrive::Hover() {
    const VehicleTuning& tuning = ship_.Tuning();
    const float thrust = kBoosterPower / tuning.handling.thrustDivisor;
    for (int i = 0; i < kBoosterCount; ++i) {
        const Matrix& booster = ship_.Looks().Booster(i).world;
        const float balance = kFrontSign[i] > 0 ? tuning.hover.frontBalance : tuning.hover.backBalance;
        const float lift = LiftAt(HeightOverGround(booster.t, i), tuning.hover) * balance;
        ship_.Body().SetPointAcceleration(i, {booster.r1.x * thrust, lift, booster.r1.z * thrust});
    }
}

// Presses the high end and the high side down, and lifts the nose where the ground ahead rises.
ShipDrive::Lean ShipDrive::Stabilize() {
    const StabilizerTuning& tuning = ship_.Tuning().stabilizer;
    if (tuning.correction == 0) return {};

    const Matrix& pose = ship_.BodyPart()->world;
    const Lean lean{LeanOf(pose.r2, tuning.correction), LeanOf(-pose.r0, tuning.correction)};
    const Vec3 ahead = pose.t + pose.r2 * tuning.lookAheadDistance;
    const float climb = (LandscapeHeightAt(ahead) + kLookAheadHeight - ahead.y) / tuning.lookAheadDistance;

    const float frontLift = climb * tuning.lookAheadPower - lean.pitch * tuning.strength / kHalfTurn;
    const float leftLift = -lean.roll * tuning.strength / kHalfTurn;
    for (int i = 0; i < kBoosterCount; ++i) {
        ship_.Body().AddPointForce(i, pose.r1 * (frontLift * kFrontSign[i] + leftLift * kLeftSign[i]));
    }
    return lean;
}

void ShipDrive::Tilt(const Steering& steering, const Lean& lean) {
    const HandlingTuning& handling = ship_.Tuning().handling;
    const float power = CounterSwitch && ship_.Fuel() < kLowFuel ? thrustFactor_ * kLowFuelPower : thrustFactor_;
    const float thrust = power * (1 - kDiagonalLoss * std::abs(steering.strafe)) * steering.thrust;
    const float strafe = power * (1 - kDiagonalLoss * std::abs(steering.thrust)) * steering.strafe;

    for (int i = 0; i < kBoosterCount; ++i) {
        const float sideways = handling.strafeTilt * strafe + handling.turnTilt * steering.turn * kFrontSign[i];
        ship_.Looks().Link(i).SetAngles({ToBinAngle(handling.thrustTilt * thrust) + lean.pitch, 0, 0});
        ship_.Looks().Booster(i).SetAngles({0, 0, ToBinAngle(-sideways) + lean.roll});
    }
}
