#include "game/session/round_intro.h"

#include <array>

#include "core/clock.h"
#include "core/console/streams.h"
#include "game/view/camera_geometry.h"
#include "game/view/cameraman.h"
#include "game/view/game_view.h"
#include "game/view/status_panel.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/colour/color_tables.h"
#include "imaging/overlay/overlay_sprite.h"
#include "match/match_state.h"
#include "match/sound_bank.h"
#include "scene/render_object.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr float kIntroTime = 5000;
constexpr float kBeatTime = 1000;

struct Beat {
    const char* picture;
    SoundId sound;
};

constexpr std::array<Beat, 4> kBeats{{
    {"go_3", SoundId::kThree},
    {"go_2", SoundId::kTwo},
    {"go_1", SoundId::kOne},
    {"go", SoundId::kGo},
}};
constexpr float kCountDownTime = kBeats.size() * kBeatTime;

std::array<Ref<PRlcBitmap>, kBeats.size()> CountdownBitmaps;

}  // namespace

void LoadGameData() {
    ConsoleOut << "Loading data for game.\n";
    for (std::size_t i = 0; i < kBeats.size(); ++i) CountdownBitmaps[i] = FindRlcBitmap(kBeats[i].picture);
}

void UnloadGameData() { CountdownBitmaps = {}; }

RoundIntro::RoundIntro() = default;
RoundIntro::~RoundIntro() = default;

void RoundIntro::Start() {
    SessionPhase = Phase::kIntro;
    phaseTime_ = kIntroTime;
    path_.reset();
}

void RoundIntro::Skip() {
    Start();
    phaseTime_ = 0;
}

bool RoundIntro::HasCountDownBegun() const { return phaseTime_ < kCountDownTime; }

void RoundIntro::Advance() {
    phaseTime_ -= FrameStep * kClockMillisecondsPerFrame;
    if (phaseTime_ <= 0) End();
}

void RoundIntro::End() {
    MainView->Panel().Show();
    if (Cameraman* cameraman = LocalCameraman()) {
        cameraman->SetMode(CameraMode::kLookAhead);
        cameraman->SwitchView(ViewSwitch::kChase, *LocalShip());
    }
    if (OShip* ship = LocalShip()) ship->Body().EnableRotation(true);
    SessionPhase = Phase::kPlay;
    countdownSprite_.reset();
}

void RoundIntro::Show() {
    MainView->Panel().Hide();
    if (OShip* ship = LocalShip()) ship->Body().EnableRotation(false);
    if (LocalCameraman()) Fly(*LocalShip());
    if (HasCountDownBegun()) CountDown();
}

void RoundIntro::Fly(OShip& ship) {
    constexpr Vec3 kStartOnShip{0, 500, 2000};
    constexpr Vec3 kStartLift{0, 50, 0};
    constexpr Vec3 kTargetLift{0, 200, 0};
    if (!path_) {
        const Matrix& pose = ship.BodyPart()->local;
        path_ = {pose.TransformPoint(kStartOnShip) + kStartLift, pose.t + kTargetLift};
    }

    // The camera faces the ship until the last beat, in which it swings round to look where the ship does.
    const float swing = phaseTime_ < kBeatTime ? (1 - phaseTime_ / kBeatTime) * kHalfTurn : 0;
    const BinAngle bearing = ToBinAngle(HeadingOf(path_->start - path_->target) + swing);
    LocalCameraman()->SetFixedPosition(Lerp(path_->target, path_->start, phaseTime_ / kCountDownTime), bearing);
}

void RoundIntro::CountDown() {
    constexpr float kFinalScale = 2;
    if (!countdownSprite_) {
        countdownSprite_ = std::make_unique<POverlaySprite>();
        countdownSprite_->table = Ref<PColorLut>::Share(AverageCC2);
        countdownSprite_->x = countdownSprite_->y = 0.5f;
    }

    const float beatsGone = (kCountDownTime - phaseTime_) / kBeatTime;
    const std::size_t beat = std::min(static_cast<std::size_t>(beatsGone), kBeats.size() - 1);
    countdownSprite_->scale = (beatsGone - static_cast<float>(beat)) * kFinalScale;
    if (countdownSprite_->bitmap.Get() == CountdownBitmaps[beat].Get()) return;
    countdownSprite_->bitmap = CountdownBitmaps[beat];
    PlaySound(kBeats[beat].sound);
}
