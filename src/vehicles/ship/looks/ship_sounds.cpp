#include "vehicles/ship/looks/ship_sounds.h"

#include <algorithm>
#include <utility>

#include "sound/sound.h"
#include "vehicles/tuning/tuning.h"

namespace {

// Volumes are in hundredths of a decibel below full.
constexpr float kFullSpeed = 30;
constexpr float kIdleHertz = 5500;
constexpr float kHertzPerSpeed = 550;
constexpr float kVolumePerSpeed = 75;
constexpr int kVolumePerBooster = 200;

}  // namespace

ShipSounds::ShipSounds() : engine_(std::make_unique<PSound>("turea1")), acid_(std::make_unique<PSound>("bssdaal")) {}

ShipSounds::~ShipSounds() = default;

void ShipSounds::PlayEngine(float speed) {
    speed = std::min(speed, kFullSpeed);
    if (!engine_->IsPlaying()) engine_->LoopAt();
    engine_->SetFrequency(ToInt(kIdleHertz + speed * kHertzPerSpeed));
    engine_->SetVolume(ToInt((speed - kFullSpeed) * kVolumePerSpeed));
}

void ShipSounds::PlayAcid(int boostersInAcid) {
    const bool wasLooping = std::exchange(acidLooping_, boostersInAcid > 0);
    if (!acidLooping_) {
        acid_->Stop();
        return;
    }
    if (!wasLooping) acid_->LoopAt();
    acid_->SetVolume((boostersInAcid - kBoosterCount) * kVolumePerBooster);
}
