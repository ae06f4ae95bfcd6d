#include "arena/weapons/shot_looks.h"

namespace {

// Ticks from one sprite of a shower to the next.
constexpr std::int32_t kSparkPeriod = 128;
constexpr std::int32_t kEarthPeriod = 76;

constexpr AnimatedVec3 kSteepJet = Scattered({-0.3f, 1, -0.3f}, {0.3f, 1, 0.3f});

OEmeter& SpawnShower(const Vec3& position, const Shower& shower, const AnimatedVec3& direction, std::int32_t period) {
    return SpawnEmitter(position, {.direction = direction, .maxCount = shower.count, .period = period},
                        MakeParticleType({
                            .look = AnimationLook{.scale = shower.scale, .table = AlphaMix},
                            .names = {shower.sequence},
                            .life = shower.life,
                            .speed = shower.speed,
                            .mass = shower.mass,
                            .drag = kLightDrag,
                        }));
}

}  // namespace

OwnedObject<OEmeter> AttachExhaust(PFrame& parent, const Vec3& position, SharedParticleType trail) {
    const EmitterSetup setup{.direction = Scattered(Vec3::All(-0.6f), Vec3::All(0.6f)), .period = kWhenMoved};
    return AttachEmitter(parent, position, setup, std::move(trail));
}

OwnedObject<OEmeter> AttachStreak(PFrame& parent, const String& label, SharedParticleType trail) {
    const EmitterSetup setup{.direction = -Vec3UnitZ, .period = kWhenMoved, .label = label};
    return AttachEmitter(parent, Vec3Zero, setup, std::move(trail));
}

void SpawnSparkShower(const Vec3& position, const Shower& shower) {
    SpawnShower(position, shower, kFountain, kSparkPeriod);
}

OEmeter& SpawnEarthShower(const Vec3& position, std::int32_t life) {
    return SpawnShower(position, {.sequence = "impact_s", .life = life}, kSteepJet, kEarthPeriod);
}
