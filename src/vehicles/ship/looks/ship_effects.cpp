#include "vehicles/ship/looks/ship_effects.h"

#include <cmath>

#include "arena/effects/lights/light.h"
#include "arena/effects/particles/emitter.h"
#include "match/sound_bank.h"
#include "scene/render_object.h"
#include "sound/sound.h"
#include "vehicles/ship/looks/ship_looks.h"

namespace {

constexpr float kSparkStrengthPerIntensity = 0.005f;

constexpr Vec3 kBossExhaustColour{250, 250, 0};

}  // namespace

void SpawnSparks(const Vec3& point, float intensity) {
    const bool spray = intensity < 0;
    const float strength = std::abs(intensity) * kSparkStrengthPerIntensity;
    const Vec3 corner{1, spray ? 0.0f : 1.0f, 1};
    const AnimatedFloat scale{strength * 0.4f + 0.5f, strength * 0.6f + 0.9f, CurveMode::kConstant};

    SpawnEmitter(
        point, {.direction = Wandering(-corner, corner, 0.1f), .maxCount = ToWrapped(strength * 10 + 2), .period = 128},
        MakeParticleType({.look = AnimationLook{.scale = scale, .table = spray ? Subber : AlphaMix},
                          .names = {"spar2_s"},
                          .life = 64000,
                          .speed = {strength * 10 + 5, strength * 20 + 7},
                          .mass = spray ? RandomRange<float>{0} : RandomRange<float>{6, 10},
                          .drag = kLightDrag}));

    const PSound* scrape = BankSound(SoundId::kGroundScrape);
    if (!spray && scrape && !scrape->IsPlaying()) PlaySound(SoundId::kGroundScrape, point);
}

ShipEffects::ShipEffects() = default;
ShipEffects::~ShipEffects() = default;

void ShipEffects::StartExhaustTrails(const ShipLooks& looks) {
    const SharedParticleType trail = MakeParticleType(
        {.look = TrailLook{.width = 10, .colour = Falling(kBossExhaustColour, Vec3Zero, 20), .doubled = true}});
    for (int booster = 0; booster < kBoosterCount; ++booster) {
        exhausts_[booster] =
            AttachEmitter(looks.Booster(booster), Vec3Zero, {.direction = -Vec3UnitZ, .period = kWhenMoved}, trail);
    }
}

void ShipEffects::StartSmoke(PFrame& hull) {
    smoke_ = AttachEmitter(hull, Vec3Zero,
                           {.offset = Scattered(Vec3::All(-50), Vec3::All(50)), .direction = kFountain, .period = 1152},
                           MakeParticleType({.look = AnimationLook{.scale = Rising(2, 5.6f, 0.3f), .table = AlphaMix},
                                             .names = {"fumbig_s"},
                                             .life = 192000,
                                             .speed = {2, 3},
                                             .mass = {-5, -15},
                                             .drag = kLightDrag}));
    smoke_->Replicate();
}

void ShipEffects::StopSmoke() { smoke_.Reset(); }

MuzzleLight::MuzzleLight() = default;
MuzzleLight::~MuzzleLight() = default;

void MuzzleLight::Flash(PFrame& mount, const Vec3& hotpoint) {
    if (!light_) {
        light_ = AttachLight(mount, hotpoint,
                             {.colour = {250, 250, 250},
                              .haloRadius = 90,
                              .test = LightTest::kNinePoints,
                              .survivesDarkness = true,
                              .intensity = Falling(1, 0, 0.1f),
                              .dazzleHalo = 3});
    }
    light_->Place(&mount, hotpoint);
    light_->Flash();
}
