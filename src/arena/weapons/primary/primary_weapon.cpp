#include "arena/weapons/primary/primary_weapon.h"

#include "core/clock.h"
#include "vehicles/ship/ship.h"

void PrimaryWeapon::Fire(const Shot& shot) {
    lastShotTick_ = TickCount;
    const bool charged = shot.power > kNormalShot;
    if (!Launch(Aimed(shot), charged)) return;
    Ship().AddPrimaryAmmo(ToInt(-Rating(charged).cost));
    lastShotCharged_ = charged;
}

bool PrimaryWeapon::IsReady() const { return HasWaited(Rating(lastShotCharged_).delay); }
