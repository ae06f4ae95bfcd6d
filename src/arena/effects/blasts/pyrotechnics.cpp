#include "arena/effects/blasts/pyrotechnics.h"

#include <algorithm>

#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/wind.h"
#include "core/clock.h"
#include "core/console/streams.h"
#include "core/maths/random.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/shader.h"
#include "scene/render_object.h"

namespace {

constexpr const char* kSmokeSequence = "smoke1";

struct SmokeSize {
    std::uint32_t life;
    std::int32_t period;
    float halfWidth;
    float largestScale;
    float timeScale;
};

struct DebrisSize {
    std::uint32_t count;
    RandomRange<float> speed;
    RandomRange<float> mass;
    RandomRange<float> bounce;
    float scale;
};

// Both by size class.
constexpr SmokeSize kSmokeSizes[] = {
    {19200, 1280, 20, 1.0f, 1.0f},
    {32000, 1024, 35, 1.3f, 1.5f},
    {44800, 1024, 40, 1.4f, 1.7f},
    {51200, 1024, 50, 1.6f, 2.0f},
};
constexpr DebrisSize kDebrisSizes[] = {
    {10, {8, 20}, {8, 12}, {0.3f, 0.5f}, 0.5f},
    {20, {20, 35}, {10, 20}, {0.5f, 0.7f}, 1},
    {50, {20, 80}, {13, 20}, {0.4f, 0.5f}, 1},
    {100, {20, 120}, {15, 20}, {0.2f, 0.4f}, 1},
};

Ref<PBtmSeq> HeldSmoke;

// Makes a fragment glow until it has cooled. A hot one trails fire meanwhile.
class FlameDebrisController final : public ParticleController {
public:
    void Attach(P3DObject& node) override {
        fragment_ = &node;
        if (const PShader* shader = node.Shader(0)) ownColour_ = UnpackColour(shader->FlatColour());
        heat_ = RandomUnit();
        const float scale = RandomUnit() * kLargestScale;
        node.local.ScaleRows(Vec3::All(scale));
        if (heat_ >= kTrailHeat) LightTrail(scale);
    }

    void Step() override {
        const Colour colour = PackColour(kGlow * heat_ + ownColour_ * (kColdBrightness - heat_));
        if (PShader* shader = fragment_->Shader(0)) shader->SetColour(colour);

        heat_ -= kCooling * FrameStep;
        if (heat_ >= 0) return;
        heat_ = 0;
        trail_.Reset();
    }

private:
    static constexpr float kLargestScale = 0.5f;
    static constexpr float kTrailHeat = 0.5f;
    static constexpr float kCooling = 0.02f;
    static constexpr float kColdBrightness = 0.7f;
    static constexpr Vec3 kGlow{300, 280, 150};
    static constexpr Vec3 kFlame{250, 200, 100};

    void LightTrail(float scale) {
        const TrailLook flame{.width = Rising(scale * 20, scale * 40, 1), .colour = Falling(kFlame * heat_, {}, 15)};
        const EmitterSetup setup{
            .offset = Scattered({-2, -2, 0}, {2, 2, 0}), .direction = -Vec3UnitZ, .period = kWhenMoved};
        trail_ = AttachEmitter(*fragment_, Vec3Zero, setup, MakeParticleType({.look = flame, .mass = kTrailMass}));
        trail_->rotationMode = RotationMode::kFollowParent;
    }

    P3DObject* fragment_ = nullptr;
    Vec3 ownColour_;
    float heat_ = 0;
    OwnedObject<OEmeter> trail_;
};

SharedParticleType MakeFragmentType(SizeClass size, const String& name, int count) {
    const DebrisSize& debris = kDebrisSizes[static_cast<int>(size)];
    ParticleType type{
        .look = MeshLook{.scale = debris.scale,
                         .spin = {{256, 256, 256}, {2048, 2048, 2048}, CurveMode::kRandomFall, 32},
                         .takesGroundColour = true},
        .nameCurve = {CurveMode::kRiseAndRepeat, 1},
        .life = 38400,
        .speed = debris.speed,
        .mass = debris.mass,
        .drag = {0.03f, 0.05f},
        .bounce = debris.bounce,
        .groundRule = GroundRule::kDieAtLimit,
        .groundLimit = 1,
        .diesAtRest = true,
    };
    for (int index = 0; index < std::clamp(count, 1, ParticleType::kMaxNames); ++index) {
        type.names.push_back(name + String::FromLong(index));
    }
    if (size != SizeClass::kSmall) type.makeController = [] { return std::make_unique<FlameDebrisController>(); };
    return MakeParticleType(std::move(type));
}

}  // namespace

OEmeter& SpawnSmoke(const Vec3& position, SizeClass size, Smoke smoke) {
    const SmokeSize& column = kSmokeSizes[static_cast<int>(size)];
    const Vec3 corner{column.halfWidth, 0, column.halfWidth};
    const EmitterSetup setup{
        .offset = Scattered(-corner, corner), .direction = kFountain, .life = column.life, .period = column.period};
    const ParticleType puff{.look = AnimationLook{.scale = Rising(1, column.largestScale, 0.03f),
                                                  .timeScale = column.timeScale,
                                                  .table = smoke == Smoke::kDark ? Subber : AlphaMix},
                            .names = {kSmokeSequence},
                            .life = 64000,
                            .speed = {2, 3},
                            .mass = {-1.4f, -1.8f},
                            .drag = kLightDrag};

    Ref<OWind> wind =
        OWind::Create({.mode = WindMode::kGusty, .turnSpeed = 2048, .strength = Wandering(0.1f, 0.2f, 0.005f)});
    wind->Replicate();

    OEmeter& emitter = SpawnEmitter(position, setup, MakeParticleType(puff));
    emitter.SetWind(std::move(wind));
    emitter.Replicate();
    return emitter;
}

OEmeter& SpawnFlameDebris(const Vec3& position, SizeClass size, const String& name, int count) {
    const EmitterSetup setup{.direction = Scattered({-0.7f, 0, -0.7f}, {0.7f, 1, 0.7f}),
                             .maxCount = kDebrisSizes[static_cast<int>(size)].count,
                             .period = 10};
    OEmeter& emitter = SpawnEmitter(position, setup, MakeFragmentType(size, name, count));
    emitter.SetShared(false);
    return emitter;
}

void LoadPyrotechnicsData() {
    ConsoleOut << "Loading data for pyrotechnics effects.\n";
    HeldSmoke = FindBitmapSequence(kSmokeSequence);
}

void UnloadPyrotechnicsData() { HeldSmoke.Reset(); }
