#include "arena/effects/blasts/ballshock.h"

#include "arena/effects/blasts/pushes.h"
#include "arena/weapons/targets.h"
#include "core/console/streams.h"
#include "scene/mesh/mesh.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/slots.h"

namespace {

Ref<PMesh> HeldMesh;

}  // namespace

void BallshockBlast(int owner, const Vec3& centre, int radius, float force, float damage) {
    if (radius <= 0) return;

    const auto reach = static_cast<float>(radius);
    const auto shareAt = [&](const Vec3& point) { return (reach - Distance(point, centre)) / reach; };

    for (OShip* ship : ShipsInArena()) {
        const float share = shareAt(ship->BodyPosition());
        if (!(share > 0)) continue;
        ship->Body().AddForce(OneOffPush((ship->BodyPosition() - centre).Normalized() * force * share));
        ship->Damage(damage * share, owner);
    }
    for (BlastTarget* target : BlastTarget::All()) {
        if (const float share = shareAt(target->BlastPosition()); share > 0) target->Drain(damage * share);
    }
}

void LoadBallshockData() {
    ConsoleOut << "Loading data for ballshock effects.\n";
    if (!HeldMesh) HeldMesh = FindMesh("Kaboom2");
    if (HeldMesh) HeldMesh->HideInView(kMainView);
}
