// What a weapon mount needs of the weapon that it carries.
#pragma once

#include <memory>

#include "core/containers/list.h"
#include "core/maths/vec3.h"
#include "match/pilots.h"

class OWeaponMount;

// A primary weapon is fired with one of these two powers.
inline constexpr float kNormalShot = 1;
inline constexpr float kChargedShot = 2;

// A super weapon is fired in every frame with the ticks for which the trigger has been held, and then once with this.
inline constexpr float kTriggerReleased = -1;

struct Shot {
    Vec3 origin;     // the muzzle, in the world
    Vec3 direction;  // the mount's forward axis
    float power;
    int hotpoint;
    int owner;  // the shooter's slot
};

// A weapon lives as long as its mount, and is ticked once a frame (also during a pause) to animate itself.
class Weapon : public PProcess {
public:
    // Aims, launches and pays for one shot. The mount has asked IsReady, and the ship has checked the ammunition.
    virtual void Fire(const Shot& shot) = 0;
    virtual bool IsReady() const = 0;

    // Ends whatever is under way: the ship has exploded or starts afresh.
    virtual void Stop() {}

    // For the cockpit view.
    virtual void HideMeshes() {}
    virtual void ShowMeshes() {}

    // Draw the meshes additively, as on a boss, or lit again.
    virtual void BlendMeshes() {}
    virtual void ShadeMeshes() {}

    void Tick() override {}
};

// The mount has its model, hotpoints and ship by now.
std::unique_ptr<Weapon> CreatePrimaryWeapon(VehicleType type, OWeaponMount& mount);
std::unique_ptr<Weapon> CreateSuperWeapon(VehicleType type, OWeaponMount& mount);
