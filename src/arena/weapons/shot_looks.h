// The parts, trails and showers that several kinds of shot have in common.
#pragma once

#include <string_view>

#include "arena/effects/particles/emitter.h"
#include "scene/mesh/mesh.h"

inline constexpr std::uint32_t kShadingFlags = RenderFlags::kLit | RenderFlags::kGouraud;
inline constexpr int kDebrisSpecks = 200;

// Never null: a mesh that draws nothing stands in for a missing one.
[[nodiscard]] Ref<PMesh> AttachMesh(std::string_view name, PFrame* parent, const Vec3& position = {});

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
};

// Sparks fan out widely; earth goes up steeply.
void SpawnSparks(const Vec3& position, const Shower& shower);
void SpawnEarthShower(const Vec3& position);
