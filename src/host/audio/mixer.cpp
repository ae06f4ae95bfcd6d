#include "host/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace host {
namespace {

constexpr float kFullScale = std::numeric_limits<std::int16_t>::max();

float Amplitude(int volume) {
    constexpr float kVolumePerDecade = 2000;  // 20 dB
    return volume <= kSilentVolume ? 0 : std::pow(10.0f, std::min(volume, 0) / kVolumePerDecade);
}

// Leaves ordinary levels alone and bends louder ones towards full scale, so that a pile of explosions does not crackle.
std::int16_t Limit(float value) {
    constexpr float kKnee = 0.75f * kFullScale;
    constexpr float kRoom = kFullScale - kKnee;
    const float excess = std::abs(value) - kKnee;
    if (excess > 0) value = std::copysign(kKnee + kRoom * excess / (excess + kRoom), value);
    return static_cast<std::int16_t>(std::lround(value));
}

}  // namespace

Channel::Channel(std::shared_ptr<const Samples> samples, Bus bus) : samples_(std::move(samples)), bus_(bus) {
    const std::scoped_lock lock{TheMixer().mutex_};
    TheMixer().channels_.push_back(this);
}

Channel::~Channel() {
    const std::scoped_lock lock{TheMixer().mutex_};
    std::erase(TheMixer().channels_, this);
}

void Channel::Play(bool loop) {
    const std::scoped_lock lock{TheMixer().mutex_};
    loop_ = loop;
    framesLeft_ = loop ? std::numeric_limits<double>::infinity() : samples_->FrameCount() - position_;
}

void Channel::PlayFor(std::uint64_t frames) {
    const std::scoped_lock lock{TheMixer().mutex_};
    loop_ = true;
    framesLeft_ = frames;
}

void Channel::Stop() {
    const std::scoped_lock lock{TheMixer().mutex_};
    framesLeft_ = 0;
}

void Channel::Seek(std::uint64_t frame) {
    const std::scoped_lock lock{TheMixer().mutex_};
    framesLeft_ = 0;
    position_ = frame % std::max<std::uint64_t>(samples_->FrameCount(), 1);
}

bool Channel::IsPlaying() const {
    const std::scoped_lock lock{TheMixer().mutex_};
    return IsSounding();
}

void Channel::SetVolume(int volume) {
    const std::scoped_lock lock{TheMixer().mutex_};
    volume_ = volume;
}

void Channel::SetPan(int pan) {
    const std::scoped_lock lock{TheMixer().mutex_};
    pan_ = std::clamp(pan, kSilentVolume, -kSilentVolume);
}

void Channel::SetGain(float gain) {
    const std::scoped_lock lock{TheMixer().mutex_};
    gain_ = gain > 0 ? std::min(gain, 1.0f) : 0;
}

void Channel::SetFrequency(int frequency) {
    const std::scoped_lock lock{TheMixer().mutex_};
    frequency_ = frequency;
}

bool Channel::IsSounding() const { return framesLeft_ > 0 && samples_->FrameCount() > 0; }

double Channel::Step() const {
    return static_cast<double>(frequency_ > 0 ? frequency_ : samples_->rate) / Mixer::kRate;
}

void Channel::AddTo(std::span<float> stereo) const {
    const float level = Amplitude(volume_) * gain_;
    const float sideLevels[] = {level * Amplitude(-pan_), level * Amplitude(pan_)};
    const std::size_t length = samples_->FrameCount();
    const int channels = samples_->channels;
    const double step = Step();
    const std::size_t afterLast = loop_ ? 0 : length - 1;

    for (std::size_t out = 0; out < stereo.size() / 2 && out * step < framesLeft_; ++out) {
        const double position = position_ + out * step;
        const auto whole = static_cast<std::size_t>(position);
        const float share = position - whole;
        const std::size_t frame = whole % length;
        const std::size_t next = frame + 1 < length ? frame + 1 : afterLast;
        for (int side = 0; side < 2; ++side) {
            const float from = samples_->values[frame * channels + side % channels];
            const float to = samples_->values[next * channels + side % channels];
            stereo[out * 2 + side] += (from + (to - from) * share) * sideLevels[side];
        }
    }
}

void Channel::Advance(std::uint64_t outputFrames) {
    const double frames = outputFrames * Step();
    framesLeft_ -= frames;
    position_ = framesLeft_ > 0 ? std::fmod(position_ + frames, samples_->FrameCount()) : 0;
}

void Mixer::Mix(std::span<std::int16_t> stereo) {
    const std::scoped_lock lock{mutex_};
    sum_.assign(stereo.size(), 0);
    for (Channel* channel : channels_) {
        if (!channel->IsSounding()) continue;
        if (!effectsMuted_ || channel->bus_ != Channel::Bus::kEffects) channel->AddTo(sum_);
        channel->Advance(stereo.size() / 2);
    }
    std::ranges::transform(sum_, stereo.begin(), [](float value) { return Limit(value * kHeadroom); });
}

void Mixer::Skip(std::uint64_t frames) {
    const std::scoped_lock lock{mutex_};
    for (Channel* channel : channels_) {
        if (channel->IsSounding()) channel->Advance(frames);
    }
}

void Mixer::MuteEffects(bool muted) {
    const std::scoped_lock lock{mutex_};
    effectsMuted_ = muted;
}

Mixer& TheMixer() {
    static Mixer& mixer = *new Mixer;  // never destroyed: static objects own channels
    return mixer;
}

}  // namespace host
