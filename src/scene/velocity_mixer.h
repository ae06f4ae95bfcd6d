#pragma once

#include <array>
#include <optional>

#include "core/maths/vec3.h"

// A change of placement for each update, in world units and in angle units.
struct FrameVelocity {
    Vec3 linear;
    Vec3 angular;
};

struct VelocityChannel {
    enum class Fading { kNo, kIn, kOut };

    FrameVelocity velocity;  // a component of 0 has no say in the blend
    float weight = 1;
    Fading fading = Fading::kNo;
    float fade = 1;      // scales the weight while the channel is fading
    float fadeRate = 1;  // multiplies `fade` at each update
};

// Blends a few weighted velocities into the one by which a frame moves.
class PVelocityMixer {
public:
    static constexpr int kChannelCount = 4;

    // False when every channel is in use.
    bool AddChannel(const VelocityChannel& channel);
    void FreeChannel(int index);
    int ActiveCount() const { return activeCount_; }

    // Blends the channels and advances their fades. A channel that has faded out is freed.
    void Update();
    const FrameVelocity& Output() const { return output_; }

private:
    void AdvanceFade(int index);

    FrameVelocity output_{};
    std::array<std::optional<VelocityChannel>, kChannelCount> channels_;
    int activeCount_ = 0;
};
