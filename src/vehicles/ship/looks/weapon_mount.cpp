#include "vehicles/ship/looks/weapon_mount.h"

#include <algorithm>
#include <optional>

#include "arena/mesh_parts.h"
#include "arena/weapons/aiming.h"
#include "arena/weapons/weapon.h"
#include "vehicles/ship/body/ground_contact.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr float kAimRange = 3000;

// The marker stands this far in front of what is aimed at, so that it is not hidden inside it.
constexpr float kMarkerLead = 200;

// How far a shot gets before it comes close to the ground, if that is within `range`.
std::optional<float> DistanceToGround(const Vec3& origin, const Vec3& direction, float range) {
    constexpr float kStride = 8;
    constexpr float kClearance = 50;
    for (float distance = 0; distance < range; distance += kStride) {
        const Vec3 point = origin + direction * distance;
        if (LandscapeHeightAt(point) + kClearance > point.y) return distance;
    }
    return std::nullopt;
}

}  // namespace

OWeaponMount::OWeaponMount(OShip& ship, std::string_view modelName, FiringMode mode) : ship_(ship), mode_(mode) {
    SetModelObject(FindMeshOrBlank(modelName));
    AttachTo(ship.BodyPart());
    Model()->SetAngles({});
}

OWeaponMount::~OWeaponMount() = default;

int OWeaponMount::Level() const { return ship_.SecondaryLevel(); }

const Vec3& OWeaponMount::Position() const { return ship_.Position(); }

void OWeaponMount::SetWeapon(std::unique_ptr<Weapon> weapon) { weapon_ = std::move(weapon); }

void OWeaponMount::SetLayout(const MountTuning& layout) {
    SetPosition(layout.position);
    hotpoints_ = layout.hotpoints;
    cannonCount_ = std::clamp(layout.cannonCount, 0, kMaxCannons);
    if (nextCannon_ >= cannonCount_) nextCannon_ = 0;
}

bool OWeaponMount::IsReady() const { return weapon_ && weapon_->IsReady(); }

bool OWeaponMount::Fire(float power) {
    if (!IsReady()) return false;
    if (mode_ == FiringMode::kAllAtOnce) {
        for (int cannon = 0; cannon < cannonCount_; ++cannon) FireCannon(cannon, power);
    } else {
        FireCannon(nextCannon_, power);
        if (++nextCannon_ >= cannonCount_) nextCannon_ = 0;
    }
    return true;
}

void OWeaponMount::FireCannon(int cannon, float power) {
    const Matrix& pose = Model()->world;
    if (SlotHasBonus(ship_.Slot(), ShipEvent::kTripleDamage)) lights_[cannon].Flash(*Model(), hotpoints_[cannon]);
    weapon_->Fire({pose.TransformPoint(hotpoints_[cannon]), pose.r2, power, cannon, ship_.Slot()});
}

void OWeaponMount::Stop() {
    if (weapon_) weapon_->Stop();
}

void OWeaponMount::SetHiddenFromPilot(bool hidden) {
    SetShown(*Model(), !hidden);
    if (!weapon_) return;
    if (hidden) {
        weapon_->HideMeshes();
    } else {
        weapon_->ShowMeshes();
    }
}

void OWeaponMount::MakeAdditive() {
    if (weapon_) weapon_->BlendMeshes();
    Model()->SetFlags(RenderFlags::kAdditive, 0);
}

Vec3 OWeaponMount::UpdateAim() {
    const Matrix& pose = Model()->world;
    const Vec3 muzzle = pose.TransformPoint(hotpoints_[nextCannon_]);
    const Aim aim = AimAtTarget(pose.r2, muzzle, ship_.Assist(), ship_.Slot());
    const bool hasTarget = aim.targetDistance != 0;
    const float range = hasTarget ? aim.targetDistance : kAimRange;

    Vec3 direction = aim.direction.Normalized();
    std::optional<float> ground = DistanceToGround(muzzle, direction, range);
    if (ground && hasTarget) {
        // The target is behind a hill, so the marker shows where the barrel points.
        direction = pose.r2.Normalized();
        ground = DistanceToGround(muzzle, direction, kAimRange);
        aimLocked_ = ground.has_value();
        aimDistance_ = ground.value_or(kAimRange);
    } else {
        aimLocked_ = !ground;
        aimDistance_ = ground.value_or(range);
    }
    return muzzle + direction * (aimDistance_ - kMarkerLead);
}
