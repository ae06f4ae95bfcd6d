#include "arena/weapons/mounted_weapon.h"

#include "arena/mesh_parts.h"
#include "arena/weapons/aiming.h"
#include "core/clock.h"
#include "vehicles/ship/ship.h"

void MountedWeapon::HideMeshes() {
    for (const Ref<PMesh>& mesh : meshes_) mesh->HideInView(kMainView);
}

void MountedWeapon::ShowMeshes() {
    for (const Ref<PMesh>& mesh : meshes_) mesh->ShowInView(kMainView);
}

void MountedWeapon::BlendMeshes() {
    for (const Ref<PMesh>& mesh : meshes_) mesh->SetFlags(RenderFlags::kAdditive, kShadingFlags);
}

void MountedWeapon::ShadeMeshes() {
    for (const Ref<PMesh>& mesh : meshes_) mesh->SetFlags(kShadingFlags, RenderFlags::kAdditive);
}

const CombatRatings& MountedWeapon::Ratings() const { return Ship().Ratings(); }

Ref<PMesh> MountedWeapon::AddMesh(std::string_view name, const Vec3& position) {
    return meshes_.emplace_back(AttachMesh(name, mount_.Model(), position));
}

Shot MountedWeapon::Aimed(Shot shot) const {
    shot.direction = AimAtTarget(shot.direction, shot.origin, Ship().Assist(), shot.owner).direction;
    return shot;
}

bool MountedWeapon::HasWaited(float delay) const {
    const auto waited = static_cast<std::uint32_t>(TicksSince(lastShotTick_));
    return static_cast<double>(waited) > delay;
}
