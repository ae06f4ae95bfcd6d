#include "ai/ship/steering.h"

#include <algorithm>
#include <cmath>

#include "ai/ship/distances.h"

namespace {

constexpr double kPathWidthSq = Square(500);
constexpr double kCarefulNextNodeSq = Square(300);
constexpr double kSharpCornerCosineSq = 0.12;  // about 70 degrees

constexpr float kSteepRise = 750;
constexpr float kLinedUpTangent = 0.2f;
constexpr float kLinedUpOffset = 150;

bool PassesNear(const Vec3& from, const Vec3& to, const Vec3& position) {
    const Vec3 leg = to - from;
    const double lengthSq = PreciseLengthSq(leg);
    if (lengthSq == 0) return false;

    const Vec3 offset = position - from;
    const double progress = PreciseDot(leg, offset);
    const double alongSq = Square(progress) / lengthSq;
    const double overshootSq = progress >= 0 ? alongSq - lengthSq : alongSq;
    return PreciseLengthSq(offset) - alongSq < kPathWidthSq && overshootSq < kPathWidthSq;
}

bool IsSharpCorner(const Vec3& in, const Vec3& out) {
    const double dot = PreciseDot(in, out);
    return dot <= 0 || Square(dot) < kSharpCornerCosineSq * PreciseLengthSq(in) * PreciseLengthSq(out);
}

// `rest` is the path from the start of the leg on.
Course CourseAlong(std::span<const Vec3> rest, const Vec3& position, float nextNodeSq) {
    const Vec3 leg = rest[1] - rest[0];
    if (leg.y > kSteepRise) return {.target = rest[1], .careful = true, .climbStart = rest[0]};
    if (rest.size() == 2 || leg.y == kSteepRise) return {.target = rest[1], .careful = true};

    const bool careful = IsSharpCorner(leg, rest[2] - rest[1]);
    const bool arrived = PreciseLengthSq(rest[1] - position) < (careful ? kCarefulNextNodeSq : nextNodeSq);
    return {.target = arrived ? rest[2] : rest[1], .careful = careful};
}

float Sign(float value) {
    if (value > 0) return 1;
    return value < 0 ? -1 : 0;
}

float Approach(const ControlParameters& control, double error, double distance, double speed) {
    return StoppingRule(std::min(1.0, error * control.gain), control.acceleration, distance, speed);
}

}  // namespace

std::optional<Course> ChooseCourse(std::span<const Vec3> path, const Vec3& position, float nextNodeSq) {
    for (std::ptrdiff_t leg = std::ssize(path) - 2; leg >= 0; --leg) {
        if (PassesNear(path[leg], path[leg + 1], position)) return CourseAlong(path.subspan(leg), position, nextNodeSq);
    }
    return std::nullopt;
}

bool IsLinedUp(const Matrix& body, const Vec3& top) {
    const Vec3 local = Vec3InverseTransform(top, body);
    return local.z > 0 && std::abs(local.x) <= std::min(kLinedUpTangent * local.z, kLinedUpOffset);
}

float StoppingRule(double deflection, double acceleration, double distance, double speed) {
    const double direction = distance < 0 ? -1 : 1;
    const bool receding = speed * direction < 0;
    const bool canStop = Square(speed) < 2 * acceleration * deflection * std::abs(distance);
    return static_cast<float>((receding || canStop ? direction : -direction) * deflection);
}

float ThrustTowards(const Vec3& target, const Vec3& velocity, bool careful, const DrivingParameters& driving) {
    const double distanceSq = PreciseLengthSq(target);
    if (careful && distanceSq <= driving.brakeCloseSq) {
        return Approach(driving.thrust, distanceSq, target.z, velocity.z);
    }
    return Sign(target.z);
}

float StrafeTowards(const Vec3& target, const Vec3& velocity, bool careful, bool aiming,
                    const DrivingParameters& driving) {
    const double distanceSq = PreciseLengthSq(target);
    if (!aiming && !(careful && distanceSq <= driving.strafeCloseSq)) return 0;
    if (distanceSq < driving.strafeCloseSq) return Approach(driving.strafe, distanceSq, target.x, velocity.x);
    return Sign(target.x);
}

float TurnTowards(const Vec3& target, float turnRate, const DrivingParameters& driving) {
    if (target.z <= 0) return StoppingRule(1, driving.turn.acceleration, target.x, turnRate);
    return Approach(driving.turn, std::abs(double{target.x} / target.z), target.x, turnRate);
}
