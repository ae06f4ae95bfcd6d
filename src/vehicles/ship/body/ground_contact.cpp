#include "vehicles/ship/body/ground_contact.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "arena/bearings.h"
#include "core/clock.h"
#include "scene/render_object.h"
#include "vehicles/ship/ship.h"
#include "world/world.h"

namespace {

// ---- Slopes

constexpr float kSlopePushScale = 1.4f;

float SlopeStep(float normalComponent) {
    struct Step {
        float from;
        float push;
    };
    constexpr Step kSteps[] = {{0.9f, 2.5f}, {0.8f, 2}, {0.7f, 1.2f}, {0.6f, 0.8f}, {0.5f, 0.5f}, {0.3f, 0.3f}};
    for (const Step& step : kSteps) {
        if (std::abs(normalComponent) >= step.from) return std::copysign(step.push, normalComponent);
    }
    return 0;
}

// It points into the ground when the samples run clockwise, seen from above.
Vec3 GroundNormal(const Vec3& centre, const VehicleTuning& tuning) {
    std::array<Vec3, kBoosterCount> corners;
    for (int i = 0; i < kBoosterCount; ++i) {
        corners[i] = tuning.boosters[i].slopeSample;
        corners[i].y = LandscapeHeightAt(centre + corners[i]);
    }
    Vec3 normal;
    for (int i = 0; i < kBoosterCount; ++i) {
        const Vec3& corner = corners[(i + 1) % kBoosterCount];
        normal += Cross(corners[i] - corner, corners[(i + 2) % kBoosterCount] - corner);
    }
    return normal.Normalized();
}

// ---- Walls

// Directions from the ship, an eighth of a turn apart.
enum Side { kFront, kFrontRight, kRight, kBackRight, kBack, kBackLeft, kLeft, kFrontLeft, kSideCount };
constexpr int kSideAngle = kFullTurn / kSideCount;

struct HullProbe {
    Side side;
    Vec3 offset;  // from a point at the probe distance to the right of the hull
};

struct BoosterProbe {
    Side side;
    int booster;
    Vec3 direction;  // in probe distances
};

constexpr HullProbe kHullProbes[] = {
    {kFront, {80, 10, 40}}, {kFront, {80, 10, -40}}, {kBack, {-80, 10, 40}}, {kBack, {-80, 10, -40}}};

constexpr BoosterProbe kBoosterProbes[] = {
    {kFront, 0, {0, 0, 1}},      {kLeft, 0, {-1, 0, 0}}, {kFrontLeft, 0, {-1, 0, 1}}, {kFront, 1, {0, 0, 1}},
    {kFrontRight, 1, {1, 0, 1}}, {kRight, 1, {1, 0, 0}}, {kRight, 2, {1, 0, 0}},      {kBackRight, 2, {1, 0, -1}},
    {kBack, 2, {0, 0, -1}},      {kBack, 3, {0, 0, -1}}, {kBackLeft, 3, {-1, 0, -1}}, {kLeft, 3, {-1, 0, 0}},
};

// The sides on which the ship would touch the ground after `move`. A living ship strikes sparks there.
std::bitset<kSideCount> ProbeGround(const OShip& ship, const Vec3& move) {
    const GroundTuning& tuning = ship.Tuning().ground;
    std::bitset<kSideCount> touching;
    const auto probe = [&](Side side, const Vec3& local) {
        const Vec3 point = ship.BodyPart()->world.TransformPoint(local + Vec3{0, tuning.probeHeight, 0});
        if (LandscapeHeightAt(point + move) < point.y + move.y) return;
        touching.set(side);
        if (ship.IsAlive()) SpawnSparks(point, std::max(move.Length(), tuning.minSparkIntensity));
    };

    for (const auto& [side, offset] : kHullProbes) probe(side, Vec3{tuning.probeDistance, 0, 0} + offset);
    for (const auto& [side, booster, direction] : kBoosterProbes) {
        probe(side, ship.Looks().Booster(booster).Position() + direction * tuning.probeDistance);
    }
    return touching;
}

// `angle` is measured from the ship's heading.
int SideAt(int angle) { return static_cast<std::uint16_t>(angle + kSideAngle / 2) / kSideAngle; }

Vec3 Shortened(const Vec3& move, const ContactResponse& response) {
    return MulComponents(move, {response.horizontalShare, response.verticalShare, response.horizontalShare});
}

}  // namespace

float LandscapeHeightAt(const Vec3& point) {
    const PLandscape* landscape = CurrentWorld() ? CurrentWorld()->Landscape() : nullptr;
    return landscape ? landscape->AltitudeAt(point.x, point.z) : 0;
}

void ApplyGroundEffect(OShip& ship) {
    const VehicleTuning& tuning = ship.Tuning();
    if (!tuning.ground.slopePushOn) return;

    // A ship that is low on fuel has to be able to climb with what thrust it has left.
    float strength = ship.Fuel() < kLowFuel ? tuning.ground.slopePush * kLowFuelPower : tuning.ground.slopePush;
    if (FrameStep > 0) strength *= kSlopePushScale / FrameStep;

    for (int i = 0; i < kBoosterCount; ++i) {
        const Vec3 normal = GroundNormal(ship.BoosterPosition(i), tuning);
        ship.Body().AddPointForce(i, Vec3{SlopeStep(normal.x), 0, SlopeStep(normal.z)} * -strength);
    }
}

Vec3 GroundCollision(OShip& ship, const Vec3& move) {
    const GroundTuning& tuning = ship.Tuning().ground;
    if (!tuning.collisionOn) return move;
    const std::bitset<kSideCount> touching = ProbeGround(ship, move);

    const int heading = HeadingOf(ship.BodyPart()->local.r2);
    const int side = SideAt(HeadingOf(move) - heading);
    if (!touching[side]) return move;

    const bool left = touching[(side + kSideCount - 1) % kSideCount];
    const bool right = touching[(side + 1) % kSideCount];
    if (left == right) {
        const ContactResponse& response = left ? tuning.blocked : tuning.grazing;
        ship.Body().ScaleVelocities(response.brake);
        return Shortened(move, response);
    }

    const int escape = heading + side * kSideAngle + (left ? kSideAngle / 2 : -kSideAngle / 2);
    const float slip = tuning.slipRatio * FlatLength(move);
    return Shortened(move, tuning.blocked) + Vec3{Sin(escape), 0, Cos(escape)} * slip;
}
