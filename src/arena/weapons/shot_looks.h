// The trails and showers that several kinds of shot have in common.
#pragma once

#include "arena/effects/particles/emitter.h"
#include "arena/mesh_parts.h"

inline constexpr int kDebrisSpecks = 200;

// A trail of smoke or fire, laid while `parent` moves.
[[nodiscard]] OwnedObject<OEmeter> AttachExhaust(PFrame& parent, const Vec3& position, SharedParticleType trail);

// The same for a sprite, whose sequence names the emitter.
[[nodiscard]] OwnedObject<OEmeter> AttachStreak(PFrame& parent, const String& label, SharedParticleType trail);

// A fountain of animated sprites, thrown up one after another.
struct Shower {
    const char* sequence;
    std::uint32_t count = 10;
    RandomRange<float> speed{10, 18};
    RandomRange<float> mass{6, 10};
    float scale = 1;
    std::int32_t life = 64000;  // ticks
};

// Sparks fan out widely; earth goes up steeply.
void SpawnSparkShower(const Vec3& position, const Shower& shower);
OEmeter& SpawnEarthShower(const Vec3& position, std::int32_t life = Shower{}.life);
