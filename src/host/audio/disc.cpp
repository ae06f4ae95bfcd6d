#include "host/audio/disc.h"

#include <algorithm>
#include <utility>

#include "host/clock/clock.h"

namespace host {
namespace {

constexpr int kFramesPerSecond = 75;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kFramesPerTrack = Disc::kTrackMinutes * kFramesPerMinute;

int ToFrames(const DiscPosition& position) {
    return std::max(position.track - 1, 0) * kFramesPerTrack + position.minute * kFramesPerMinute +
           position.second * kFramesPerSecond + position.frame;
}

DiscPosition FromFrames(int frames) {
    return {0, frames / kFramesPerMinute, frames % kFramesPerMinute / kFramesPerSecond, frames % kFramesPerSecond};
}

std::uint64_t ToSampleFrames(int frames, const Samples& samples) {
    return static_cast<std::uint64_t>(frames) * samples.rate / kFramesPerSecond;
}

}  // namespace

void Disc::Insert(std::vector<std::shared_ptr<const Samples>> tracks) {
    channel_.reset();
    tracks_ = std::move(tracks);
    fromFrame_ = toFrame_ = 0;
}

void Disc::Eject() { Insert({}); }

DiscPosition Disc::TrackStart(int track) const { return FromFrames(ToFrames({.track = track})); }

void Disc::Play(const DiscPosition& from, const DiscPosition& to) {
    Stop();
    const int first = ToFrames(from);
    const int track = first / kFramesPerTrack;
    if (first < 0 || track >= TrackCount()) return;

    const int trackEnd = (track + 1) * kFramesPerTrack;
    fromFrame_ = first;
    toFrame_ = std::clamp(ToFrames(to), first, trackEnd);
    startTime_ = Microseconds();

    if (const auto& samples = tracks_[track]) {
        channel_ = std::make_unique<Channel>(samples, Channel::Bus::kMusic);
        channel_->SetGain(volume_);
        channel_->Seek(ToSampleFrames(first % kFramesPerTrack, *samples));
        channel_->PlayFor(ToSampleFrames(toFrame_ - first, *samples));
    }
}

void Disc::Stop() {
    channel_.reset();
    fromFrame_ = toFrame_ = CurrentFrame();
}

DiscPosition Disc::Position() const { return FromFrames(CurrentFrame()); }

void Disc::SetVolume(float volume) {
    volume_ = volume;
    if (channel_) channel_->SetGain(volume);
}

int Disc::CurrentFrame() const {
    const std::uint64_t played = (Microseconds() - startTime_) * kFramesPerSecond / 1'000'000;
    return std::min<std::uint64_t>(fromFrame_ + played, toFrame_);
}

}  // namespace host
