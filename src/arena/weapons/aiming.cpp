#include "arena/weapons/aiming.h"

#include "arena/bearings.h"
#include "arena/weapons/targets.h"
#include "scene/render_object.h"
#include "vehicles/ship/body/ground_contact.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr float kAssistRange = 10000;

// Without mouse look a ship aims at a point this far ahead and this high over the ground.
constexpr float kLookAhead = 1000;
constexpr float kHeightAhead = 200;

// Only half of the pitch that is asked for is taken.
constexpr float kPitchShare = 0.5f;

bool AimsByMouse(const OShip* ship) { return ship && ship->Weapons().VerticalAim() != 0; }

// A direction seen from the side, of unit length.
Vec3 Elevation(const Vec3& v) { return Vec3{FlatLength(v), v.y, 0}.Normalized(); }

bool IsInCone(const Vec3& offset, const Vec3& axis, const AimAssist& assist) {
    return Dot(FlatDirection(offset), FlatDirection(axis)) > assist.horizontalCosine &&
           Dot(Elevation(offset), Elevation(axis)) > assist.verticalCosine;
}

}  // namespace

Vec3 AimDirection(const Vec3& direction, int owner) {
    const OShip* ship = ShipInSlot(owner);
    if (!ship) return direction;
    if (AimsByMouse(ship)) {
        return Vec3{direction.x, kPitchShare * ship->Weapons().VerticalAim(), direction.z}.Normalized();
    }

    const Matrix& pose = ship->BodyPart()->world;
    const Vec3 ahead = pose.r2 * kLookAhead;
    const float rise = LandscapeHeightAt(pose.t + ahead) + kHeightAhead - pose.t.y;
    return Vec3{ahead.x, kPitchShare * rise, ahead.z}.Normalized();
}

Aim AimAtTarget(const Vec3& direction, const Vec3& origin, const AimAssist& assist, int owner) {
    const OShip* shooter = ShipInSlot(owner);
    const Vec3 axis = AimDirection(direction, owner);
    if (AimsByMouse(shooter)) return {axis, 0};

    AimTarget* nearest = nullptr;
    float nearestDistance = kAssistRange;
    for (AimTarget* target : AimTarget::All()) {
        if (!target->AimNode() || target == shooter) continue;
        const Vec3 offset = target->AimNode()->WorldPosition() - origin;
        if (offset.Length() < nearestDistance && IsInCone(offset, axis, assist)) {
            nearest = target;
            nearestDistance = offset.Length();
        }
    }
    if (!nearest) return {axis, 0};

    nearest->SetTargeted(true);
    const Vec3 toTarget = (nearest->AimNode()->WorldPosition() - origin).Normalized();
    return {assist.onlyVertical ? Vec3{axis.x, toTarget.y, axis.z} : toTarget, nearestDistance};
}
