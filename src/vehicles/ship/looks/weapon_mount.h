#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "vehicles/ship/looks/ship_effects.h"
#include "vehicles/tuning/tuning.h"
#include "world/objects/object.h"

class OShip;
class Weapon;

// The part of a ship that carries one weapon: a model on the hull with up to two muzzles.
class OWeaponMount final : public OObject {
public:
    enum class FiringMode { kAllAtOnce, kInTurn };

    // Hangs the model on the ship's hull. A missing model is replaced by one that draws nothing.
    OWeaponMount(OShip& ship, std::string_view modelName, FiringMode mode);
    ~OWeaponMount() override;

    OShip& Ship() const { return ship_; }
    int Level() const;  // the ship's secondary level

    Weapon* CarriedWeapon() const { return weapon_.get(); }
    void SetWeapon(std::unique_ptr<Weapon> weapon);

    void SetLayout(const MountTuning& layout);
    int CannonCount() const { return cannonCount_; }

    bool IsReady() const;

    // Fires every cannon, or the next in turn. False when there is no weapon or it is not ready.
    bool Fire(float power);
    void Stop();

    // With the weapon's meshes: for the cockpit view, and for a boss.
    void SetHiddenFromPilot(bool hidden);
    void MakeAdditive();

    // Works out where the next shot would go, and returns the place for the target marker.
    Vec3 UpdateAim();

    // As of the last UpdateAim. The aim also counts as locked when there is merely no ground in the way.
    bool IsAimLocked() const { return aimLocked_; }
    float AimDistance() const { return aimDistance_; }

    // Its ship's, so that the two are in one cell, and shown and hidden together.
    const Vec3& Position() const override;

private:
    void FireCannon(int cannon, float power);

    OShip& ship_;
    FiringMode mode_;
    std::array<Vec3, kMaxCannons> hotpoints_{};  // in the model's space
    std::array<MuzzleLight, kMaxCannons> lights_;
    int cannonCount_ = 1;
    int nextCannon_ = 0;
    bool aimLocked_ = false;
    float aimDistance_ = 0;
    std::unique_ptr<Weapon> weapon_;
};
