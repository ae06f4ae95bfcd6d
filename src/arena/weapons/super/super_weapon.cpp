#include "arena/weapons/super/super_weapon.h"

#include "core/console/streams.h"
#include "vehicles/ship/ship.h"

bool SuperWeapon::IsReady() const {
    CheckWeaponLevel(Level());
    return HasWaited(Rating().delay);
}

void SuperWeapon::Pay() const {
    CheckWeaponLevel(Level());
    Ship().AddSecondaryAmmo(ToInt(-Rating().cost));
}

bool CheckWeaponLevel(int level) {
    if (IsSecondaryLevel(level)) return true;
    ConsoleErr << "Unknown weapon level.\n";
    return false;
}
