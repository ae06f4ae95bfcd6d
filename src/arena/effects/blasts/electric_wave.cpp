#include "arena/effects/blasts/electric_wave.h"

#include <algorithm>
#include <array>

#include "arena/effects/blasts/pushes.h"
#include "arena/effects/particles/emitter.h"
#include "arena/random_offsets.h"
#include "arena/weapons/targets.h"
#include "core/console/streams.h"
#include "match/build_values.h"
#include "match/net_state.h"
#include "scene/scene_root.h"
#include "scene/sprite.h"
#include "vehicles/ship/body/ground_contact.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/slots.h"

namespace {

constexpr const char* kSparkSequence = "ewave_s";
constexpr const char* kTrailSequence = "etrail_s";

constexpr int kMaxSprites = 32;

constexpr float kCentreHeight = 10;
constexpr float kRingHeight = 5;
constexpr Vec3 kSpriteLift{0, 100, 0};

// The ring turns by this share of the gap between two sprites for each unit that it grows.
constexpr double kTwistPerUnit = 0.001;

constexpr float kShipReachPerSize = 550;
constexpr float kLeastShipReach = 300;
constexpr float kTargetReachPerSize = 450;

std::array<Ref<PBtmSeq>, 2> HeldSequences;

SharedParticleType MakeSparkTrail(float size) {
    return MakeParticleType({.look = AnimationLook{.scale = size * 5 + 1, .table = AlphaMix},
                             .names = {kTrailSequence},
                             .life = 64000,
                             .speed = {0, 4},
                             .mass = {4, 10},
                             .drag = kLightDrag});
}

void Shake(OShip& ship) {
    for (int point = 0; point < ShipBody::kPointCount; ++point) {
        ship.Body().AddPointForce(point, LastingPush(RandomOffsetFromZ() * ThisBuild.wavePush));
    }
}

}  // namespace

OElectricWave& OElectricWave::Spawn(int owner, const Vec3& centre, const ElectricWaveSetup& setup) {
    return *new OElectricWave{owner, {centre.x, LandscapeHeightAt(centre) + kCentreHeight, centre.z}, setup};
}

OElectricWave::OElectricWave(int owner, const Vec3& centre, const ElectricWaveSetup& setup)
    : OObject{centre}, owner_{owner}, ring_{setup}, endTick_{AddTicks(TickCount, setup.duration)} {
    const Ref<PBtmSeq> sequence = FindBitmapSequence(kSparkSequence);
    const SharedParticleType trail = MakeSparkTrail(setup.size);
    const EmitterSetup shedding{.direction = Scattered(Vec3::All(-1), Vec3::All(1)), .period = kWhenMoved};

    sparks_.resize(static_cast<std::size_t>(std::clamp(setup.count, 0, kMaxSprites)));
    for (Spark& spark : sparks_) {
        spark.sprite = std::make_unique<OSprite>(CurrentSceneRoot);
        spark.sprite->Play(sequence, PlayMode::kLoop);
        spark.sprite->scale = setup.size * 4 + 0.5f;
        spark.sprite->Position() = centre + kSpriteLift;
        spark.sprite->table = Ref<PColorLut>::Share(AlphaMix);
        spark.trail = AttachEmitter(*spark.sprite, Vec3Zero, shedding, trail);
    }
    Activate();
}

OElectricWave::~OElectricWave() = default;

void OElectricWave::Update() {
    ring_.radius += ring_.speed * FrameStep;
    ring_.speed += ring_.acceleration * FrameStep;

    for (int spark = 0; spark < std::ssize(sparks_); ++spark) {
        const Vec3 point = GroundPoint(spark);
        sparks_[spark].sprite->Position() = point + kSpriteLift;
        if (!IsClient()) Shock(point);
    }
    if (TicksSince(endTick_) > 0) ReleaseDeferred();
}

Vec3 OElectricWave::GroundPoint(int spark) const {
    const double gap = kFullTurn / static_cast<double>(sparks_.size());
    const BinAngle angle = ToBinAngle(gap * (ring_.radius * kTwistPerUnit + spark));
    const float x = Position().x + Sin(angle) * ring_.radius;
    const float z = Position().z + Cos(angle) * ring_.radius;
    return {x, LandscapeHeightAt({x, 0, z}) + kRingHeight, z};
}

void OElectricWave::Shock(const Vec3& point) const {
    const float damagePerUnit = FrameStep * ThisBuild.waveDamage;

    for (OShip* ship : ShipsInArena()) {
        const float inReach = ring_.size * kShipReachPerSize - Distance(ship->BodyPosition(), point) + kLeastShipReach;
        if (!(inReach > 0)) continue;
        Shake(*ship);
        ship->Damage(inReach * damagePerUnit, owner_);
    }
    for (BlastTarget* target : BlastTarget::All()) {
        const float inReach = ring_.size * kTargetReachPerSize - Distance(target->BlastPosition(), point);
        if (inReach > 0) target->Drain(inReach * damagePerUnit);
    }
}

void LoadElectricWavesData() {
    ConsoleOut << "Loading data for electric waves effects.\n";
    HeldSequences = {FindBitmapSequence(kSparkSequence), FindBitmapSequence(kTrailSequence)};
}

void UnloadElectricWavesData() { HeldSequences = {}; }
