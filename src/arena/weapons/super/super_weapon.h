#pragma once

#include "arena/weapons/mounted_weapon.h"

// A super weapon has three levels, each with ratings of its own. Any other level is reported, and rated as the first.
class SuperWeapon : public MountedWeapon {
public:
    bool IsReady() const override;

protected:
    using MountedWeapon::MountedWeapon;

    int Level() const { return Mount().Level(); }
    const ShotRating& Rating() const { return Ratings().Secondary(Level()); }

    // Takes the cost of the present level from the ship.
    void Pay() const;
};

// False, after a message, for a number that is no level.
bool CheckWeaponLevel(int level);

std::unique_ptr<Weapon> CreateNukeSilo(OWeaponMount& mount);
std::unique_ptr<Weapon> CreateElectricGun(OWeaponMount& mount);
std::unique_ptr<Weapon> CreateBombThrower(OWeaponMount& mount);
std::unique_ptr<Weapon> CreateBeams(OWeaponMount& mount);
