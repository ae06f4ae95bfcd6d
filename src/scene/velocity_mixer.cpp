#include "scene/velocity_mixer.h"

#include <algorithm>

#include "core/console/streams.h"

namespace {

constexpr float kFadedOut = 0.001f;

// A fading channel adds its faded weight above the line but its whole weight below it, so the blend itself fades.
class WeightedMean {
public:
    void Add(const Vec3& value, float fadedWeight, float weight) {
        for (int axis = 0; axis < 3; ++axis) {
            if (value[axis] == 0) continue;
            sum_[axis] += value[axis] * fadedWeight;
            weights_[axis] += weight;
        }
    }

    Vec3 Mean() const {
        Vec3 mean = sum_;
        for (int axis = 0; axis < 3; ++axis) {
            if (weights_[axis] != 0) mean[axis] /= weights_[axis];
        }
        return mean;
    }

private:
    Vec3 sum_;
    Vec3 weights_;
};

}  // namespace

bool PVelocityMixer::AddChannel(const VelocityChannel& channel) {
    const auto unused = std::ranges::find_if(channels_, [](const auto& slot) { return !slot; });
    if (unused == channels_.end()) return false;
    *unused = channel;
    ++activeCount_;
    return true;
}

void PVelocityMixer::FreeChannel(int index) {
    if (index < 0 || index >= kChannelCount || !channels_[index]) {
        ConsoleErr << "'PVelocityMixer::FreeChannel'  Bad velocity channel pointer\n";
        return;
    }
    channels_[index].reset();
    --activeCount_;
}

void PVelocityMixer::Update() {
    if (activeCount_ == 0) return;

    WeightedMean linear;
    WeightedMean angular;
    for (int index = 0; index < kChannelCount; ++index) {
        if (!channels_[index]) continue;
        const VelocityChannel& channel = *channels_[index];
        const float fadedWeight = channel.weight * (channel.fading == VelocityChannel::Fading::kNo ? 1 : channel.fade);
        linear.Add(channel.velocity.linear, fadedWeight, channel.weight);
        angular.Add(channel.velocity.angular, fadedWeight, channel.weight);
        AdvanceFade(index);
    }
    output_ = {linear.Mean(), angular.Mean()};
}

void PVelocityMixer::AdvanceFade(int index) {
    using enum VelocityChannel::Fading;
    VelocityChannel& channel = *channels_[index];
    if (channel.fading == kNo) return;

    channel.fade *= channel.fadeRate;
    if (channel.fading == kOut && channel.fade < kFadedOut) {
        FreeChannel(index);
    } else if (channel.fading == kIn && channel.fade >= 1) {
        channel.fading = kNo;
        channel.fade = 1;
    }
}
