#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "arena/weapons/weapon.h"
#include "core/ref.h"
#include "scene/mesh/mesh.h"
#include "vehicles/ship/looks/weapon_mount.h"

// What all eight weapons share: the mount, the meshes that ride on it, the aim and the wait between shots.
class MountedWeapon : public Weapon {
public:
    void HideMeshes() final;
    void ShowMeshes() final;
    void BlendMeshes() final;
    void ShadeMeshes() final;

protected:
    explicit MountedWeapon(OWeaponMount& mount) : mount_(mount) {}

    OWeaponMount& Mount() const { return mount_; }
    OShip& Ship() const { return mount_.Ship(); }
    const CombatRatings& Ratings() const;

    // Hangs a mesh on the mount's model. It is hidden, shown and blended with the ship.
    Ref<PMesh> AddMesh(std::string_view name, const Vec3& position = {});

    // The shot with its direction bent by the driver's assist.
    Shot Aimed(Shot shot) const;

    // Whether more than `delay` ticks have passed since the last shot. A clock that was set back counts as passed.
    bool HasWaited(float delay) const;

    std::int32_t lastShotTick_ = 0;

private:
    OWeaponMount& mount_;
    std::vector<Ref<PMesh>> meshes_;
};
