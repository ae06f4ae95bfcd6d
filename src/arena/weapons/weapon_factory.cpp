#include "arena/weapons/primary/primary_weapon.h"
#include "arena/weapons/super/super_weapon.h"
#include "arena/weapons/weapon.h"

namespace {

struct Armament {
    std::unique_ptr<Weapon> (*primary)(OWeaponMount&);
    std::unique_ptr<Weapon> (*super)(OWeaponMount&);
};

constexpr Armament kArmaments[kVehicleTypeCount] = {
    {CreateMissileLauncher, CreateNukeSilo},  // big truck
    {CreateLaserCannons, CreateElectricGun},  // medium
    {CreateGatling, CreateBombThrower},       // handy
    {CreateSpinnerThrower, CreateBeams},      // fast
};

}  // namespace

std::unique_ptr<Weapon> CreatePrimaryWeapon(VehicleType type, OWeaponMount& mount) {
    return kArmaments[IndexOf(type)].primary(mount);
}

std::unique_ptr<Weapon> CreateSuperWeapon(VehicleType type, OWeaponMount& mount) {
    return kArmaments[IndexOf(type)].super(mount);
}
