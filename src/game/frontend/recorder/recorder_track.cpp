#include "game/frontend/recorder/recorder_track.h"

#include <algorithm>

#include "core/clock.h"
#include "core/files/file.h"
#include "scene/render_object.h"
#include "vehicles/ship/ship.h"

namespace {

static_assert(sizeof(RecorderFrame) == 36);

constexpr int kSkippedTicks = 5 * kTicksPerSecond;
constexpr float kNearlyThere = 0.01f;  // of the way between two frames

// How far `now` lies from one frame to the next. Of two frames with the same time the later counts.
float ShareOfWay(const RecorderFrame& from, const RecorderFrame& to, std::uint32_t now) {
    if (to.ticks <= from.ticks) return 1;
    return static_cast<float>(std::clamp(now, from.ticks, to.ticks) - from.ticks) /
           static_cast<float>(to.ticks - from.ticks);
}

Quaternion OrientationBetween(const Quaternion& from, const Quaternion& to, float share) {
    if (share < kNearlyThere) return from;
    if (share > 1 - kNearlyThere) return to;
    return Quaternion::Slerp(from, to, share);
}

Matrix PoseBetween(const RecorderFrame& from, const RecorderFrame& to, float share) {
    const Quaternion orientation = OrientationBetween(from.orientation, to.orientation, share);
    return QuaternionToMatrix(orientation, from.position * (1 - share) + to.position * share);
}

}  // namespace

void RecorderTrack::Hook(OShip* ship) {
    if (ship_ && ship_->RecorderHook() == this) ship_->SetRecorderHook(nullptr);
    ship_ = ship;
    if (ship_) ship_->SetRecorderHook(this);
}

void RecorderTrack::StartRecording(int ticks) {
    frames_.clear();
    length_ = ticks;
    mode_ = Mode::kRecording;
}

void RecorderTrack::StartPlayback(const DemoGunner::Delays& delays) {
    playIndex_ = 0;
    startTick_ = AddTicks(TickCount, -kSkippedTicks);
    mode_ = Mode::kPlaying;
    gunner_.Start(delays);
}

void RecorderTrack::Tick(OShip& ship) {
    if (mode_ == Mode::kRecording) Record(ship);
    if (mode_ == Mode::kPlaying) Play(ship);
}

// A game that runs faster than 25 frames a second must not use the room up early.
void RecorderTrack::Record(OShip& ship) {
    const int count = static_cast<int>(frames_.size());
    if (count >= length_ / kTicksPerFrame) return;
    if (count == 0) startTick_ = TickCount;
    const int ticks = TicksSince(startTick_);
    if (ticks < count * kTicksPerFrame) return;

    const Matrix& pose = ship.BodyPart()->local;
    frames_.push_back({static_cast<std::uint32_t>(ticks), MatrixToQuaternion(pose), pose.t, ship.Signals().flags});
}

void RecorderTrack::Play(OShip& ship) {
    const auto now = static_cast<std::uint32_t>(TicksSince(startTick_));
    while (playIndex_ + 1 < frames_.size() && frames_[playIndex_ + 1].ticks < now) ++playIndex_;
    if (playIndex_ + 1 >= frames_.size()) return;

    const RecorderFrame& from = frames_[playIndex_];
    const RecorderFrame& to = frames_[playIndex_ + 1];
    ship.BodyPart()->local = PoseBetween(from, to, ShareOfWay(from, to, now));
    gunner_.Update(ship);
}

void RecorderTrack::Read(PFile& file) {
    frames_.resize(file.ReadCount(sizeof(RecorderFrame)));
    length_ = file.ReadInt32();
    for (RecorderFrame& frame : frames_) {
        frame = file.ReadValue<RecorderFrame>();
        if (!frame.orientation.IsFinite() || !frame.position.IsFinite()) file.Fail();
    }
}

void RecorderTrack::Write(PFile& file) const {
    file.WriteInt32(static_cast<int>(frames_.size()));
    file.WriteInt32(length_);
    for (const RecorderFrame& frame : frames_) file.WriteValue(frame);
}
