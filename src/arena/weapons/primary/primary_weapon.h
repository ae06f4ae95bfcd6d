#pragma once

#include "arena/weapons/mounted_weapon.h"

// A primary weapon aims, launches a normal or a charged shot, pays for it and waits. The four differ in what they
// launch.
class PrimaryWeapon : public MountedWeapon {
public:
    void Fire(const Shot& shot) final;
    bool IsReady() const final;

protected:
    using MountedWeapon::MountedWeapon;

    // `shot` has been aimed. False when nothing was launched, which costs no ammunition but starts the wait.
    virtual bool Launch(const Shot& shot, bool charged) = 0;

    const ShotRating& Rating(bool charged) const { return charged ? Ratings().combo : Ratings().primary; }

private:
    bool lastShotCharged_ = false;
};

std::unique_ptr<Weapon> CreateMissileLauncher(OWeaponMount& mount);
std::unique_ptr<Weapon> CreateLaserCannons(OWeaponMount& mount);
std::unique_ptr<Weapon> CreateGatling(OWeaponMount& mount);
std::unique_ptr<Weapon> CreateSpinnerThrower(OWeaponMount& mount);
