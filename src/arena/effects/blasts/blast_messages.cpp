// The messages by which a peer starts an effect here. One that is cut short or makes no sense is ignored, as is one
// that arrives while there is no world.

#include <algorithm>

#include "arena/effects/blasts/debris_cloud.h"
#include "arena/effects/blasts/electric_wave.h"
#include "arena/effects/blasts/explosion.h"
#include "arena/effects/blasts/shockwave.h"
#include "arena/effects/particles/particle_type.h"
#include "arena/effects/record_fields.h"
#include "platform/net/remote_process.h"
#include "vehicles/ship/ship.h"
#include "world/world.h"

namespace {

constexpr int kMaxSpecks = 4096;

constexpr std::uint32_t kDarkSmoke = 0x1;
constexpr std::uint32_t kLightSmoke = 0x2;

bool CanAct(const ByteReader& in) { return in.Ok() && CurrentWorld(); }

SizeClass ReadSizeClass(ByteReader& in) {
    return std::clamp(in.Read<SizeClass>(), SizeClass::kSmall, SizeClass::kHuge);
}

Smoke ReadSmoke(ByteReader& in) {
    const std::uint32_t flags = in.UInt32();
    if (flags & kDarkSmoke) return Smoke::kDark;
    return flags & kLightSmoke ? Smoke::kLight : Smoke::kNone;
}

void ReceiveShockwave(ByteSpan payload, NetPlayerId) {
    ByteReader in{payload};
    const Vec3 centre = in.FiniteVec3();
    const ShockwaveSetup setup{.flags = in.UInt32(),
                               .count = in.Int32(),
                               .duration = in.Int32(),
                               .speed = in.FiniteFloat(),
                               .acceleration = in.FiniteFloat(),
                               .radius = in.FiniteFloat(),
                               .kind = in.Read<ShockwaveKind>()};
    if (CanAct(in) && setup.count >= 1) OShockwave::Spawn(kNoAttacker, centre, setup);
}

void ReceiveElectricWave(ByteSpan payload, NetPlayerId) {
    ByteReader in{payload};
    const Vec3 centre = in.FiniteVec3();
    const ElectricWaveSetup setup{.count = in.Int32(),
                                  .duration = in.Int32(),
                                  .speed = in.FiniteFloat(),
                                  .acceleration = in.FiniteFloat(),
                                  .radius = in.FiniteFloat(),
                                  .size = in.FiniteFloat()};
    if (CanAct(in) && setup.count >= 1) OElectricWave::Spawn(kNoAttacker, centre, setup);
}

void ReceiveDebris(ByteSpan payload, NetPlayerId) {
    ByteReader in{payload};
    const Vec3 centre = in.FiniteVec3();
    const float spread = in.FiniteFloat();
    const int count = in.Int32();
    if (CanAct(in) && count >= 1 && count <= kMaxSpecks) ODebrisCloud::Spawn(centre, spread, count);
}

void ReceiveExplosion(ByteSpan payload, NetPlayerId) {
    ByteReader in{payload};
    const Vec3 position = in.FiniteVec3();
    in.FiniteVec3();  // a velocity; explosions do not move
    const SizeClass size = ReadSizeClass(in);
    const Smoke smoke = ReadSmoke(in);
    const String sequence = ReadResourceName(in);
    if (CanAct(in)) OExplosion::Spawn(position, {.sequence = sequence, .size = size, .smoke = smoke});
}

void ReceivePyroEmitter(ByteSpan payload, NetPlayerId) {
    ByteReader in{payload};
    const Vec3 position = in.FiniteVec3();
    const SizeClass size = ReadSizeClass(in);
    const int count = in.Int32();
    const String name = ReadResourceName(in);
    if (CanAct(in) && count >= 1 && count <= ParticleType::kMaxNames) SpawnFlameDebris(position, size, name, count);
}

const PRemoteProcess kSpawnShockwaveMessage{MessageType::kSpawnShockwave, ReceiveShockwave};
const PRemoteProcess kSpawnElectricWaveMessage{MessageType::kSpawnElectricWave, ReceiveElectricWave};
const PRemoteProcess kSpawnDebrisMessage{MessageType::kSpawnDebris, ReceiveDebris};
const PRemoteProcess kSpawnExplosionMessage{MessageType::kSpawnExplosion, ReceiveExplosion};
const PRemoteProcess kSpawnPyroEmitterMessage{MessageType::kSpawnPyroEmitter, ReceivePyroEmitter};

}  // namespace
