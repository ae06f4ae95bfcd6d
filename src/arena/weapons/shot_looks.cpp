#include "arena/weapons/shot_looks.h"

#include "vehicles/ship/vehicle_data.h"

namespace {

void SpawnShower(const Vec3& position, const Shower& shower, const AnimatedVec3& direction, std::int32_t period) {
    SpawnEmitter(position, {.direction = direction, .maxCount = shower.count, .period = period},
                 MakeParticleType({
                     .look = AnimationLook{.scale = shower.scale, .table = AlphaMix},
                     .names = {shower.sequence},
                     .life = 64000,
                     .speed = shower.speed,
                     .mass = shower.mass,
                     .drag = {0.02f, 0.03f},
                 }));
}

}  // namespace

Ref<PMesh> AttachMesh(std::string_view name, PFrame* parent, const Vec3& position) {
    Ref<PMesh> mesh = FindMeshOrBlank(name);
    mesh->Attach(parent);
    mesh->Position() = position;
    return mesh;
}

OwnedObject<OEmeter> AttachExhaust(PFrame& parent, const Vec3& position, SharedParticleType trail) {
    const EmitterSetup setup{.direction = Scattered(Vec3::All(-0.6f), Vec3::All(0.6f)), .period = kWhenMoved};
    return AttachEmitter(parent, position, setup, std::move(trail));
}

OwnedObject<OEmeter> AttachStreak(PFrame& parent, const String& label, SharedParticleType trail) {
    const EmitterSetup setup{.direction = -Vec3UnitZ, .period = kWhenMoved, .label = label};
    return AttachEmitter(parent, Vec3Zero, setup, std::move(trail));
}

void SpawnSparks(const Vec3& position, const Shower& shower) {
    SpawnShower(position, shower, Wandering({-0.6f, 1, -0.6f}, {0.6f, 1, 0.6f}, 0.1f), 128);
}

void SpawnEarthShower(const Vec3& position) {
    SpawnShower(position, {.sequence = "impact_s"}, Scattered({-0.3f, 1, -0.3f}, {0.3f, 1, 0.3f}), 76);
}
