#include "arena/weapons/weapon.h"

std::unique_ptr<Weapon> CreatePrimaryWeapon(VehicleType, OWeaponMount&) { return nullptr; }
std::unique_ptr<Weapon> CreateSuperWeapon(VehicleType, OWeaponMount&) { return nullptr; }
