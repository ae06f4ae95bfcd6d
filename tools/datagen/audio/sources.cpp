#include "datagen/audio/sources.h"

#include <cmath>
#include <numbers>

#include "datagen/kit/noise.h"

namespace datagen {
namespace {

float SineOfTurns(double turns) {
    return std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(turns - std::floor(turns)));
}

// waveAt(turns so far, turns to the sample, time) gives the samples.
template <class Wave>
Signal Oscillate(float seconds, const Contour& pitch, Wave waveAt) {
    Signal signal{SamplesIn(seconds)};
    double turns = 0;
    for (int i = 0; float& sample : signal.Samples()) {
        const float time = static_cast<float>(i++) / kSampleRate;
        const float step = pitch(time) / kSampleRate;
        sample = waveAt(turns, step, time);
        turns += step;
    }
    return signal;
}

// The drop is rounded off over a sample each way, or its overtones would fold back as whistles.
float SawOfTurns(double turns, float step) {
    const auto phase = static_cast<float>(turns - std::floor(turns));
    const float sinceDrop = std::max(1 - phase / step, 0.0f), untilDrop = std::max(1 - (1 - phase) / step, 0.0f);
    return 2 * phase - 1 + sinceDrop * sinceDrop - untilDrop * untilDrop;
}

}  // namespace

float PitchOf(int note) {
    constexpr int kConcertA = 69;
    return 440 * std::exp2((note - kConcertA) / 12.0f);
}

Signal Sine(float seconds, const Contour& pitch) {
    return Oscillate(seconds, pitch, [](double turns, float, float) { return SineOfTurns(turns); });
}

Signal Saw(float seconds, const Contour& pitch) {
    return Oscillate(seconds, pitch, [](double turns, float step, float) { return SawOfTurns(turns, step); });
}

Signal Square(float seconds, const Contour& pitch) {
    return Oscillate(seconds, pitch, [](double turns, float step, float) {
        return SawOfTurns(turns, step) - SawOfTurns(turns + 0.5, step);
    });
}

Signal Chorus(float seconds, const Contour& pitch) {
    return Oscillate(seconds, pitch, [](double turns, float step, float) {
        return 0.5f * SawOfTurns(turns, step) +
               0.35f * (SawOfTurns(turns * 1.006 + 0.2, step) + SawOfTurns(turns * 0.9935 + 0.9, step));
    });
}

Signal Modulated(float seconds, const Contour& pitch, float ratio, const Contour& depth) {
    return Oscillate(seconds, pitch, [&](double turns, float, float time) {
        return SineOfTurns(turns + depth(time) * SineOfTurns(turns * ratio) / (2 * std::numbers::pi));
    });
}

Signal Hiss(float seconds, std::uint32_t seed) {
    Signal signal{SamplesIn(seconds)};
    Dice dice{seed};
    for (float& sample : signal.Samples()) sample = dice.Between(-1, 1);
    return signal;
}

Signal Crackle(float seconds, const Contour& density, std::uint32_t seed) {
    Dice dice{seed};
    return Oscillate(seconds, density, [&](double, float chance, float) {
        return dice.Between(0, 1) < chance ? dice.Between(-1, 1) : 0;
    });
}

Signal Clang(float seconds, float pitch) {
    Signal clang;
    for (const float partial : {1.0f, 1.59f, 2.14f, 2.76f, 3.65f, 5.4f}) {
        clang = clang + Sine(seconds, pitch * partial).Fading(0.3f * seconds / std::sqrt(partial)) * (1 / partial);
    }
    return clang.Normalised();
}

Signal Chime(float seconds, float pitch) {
    return Modulated(seconds, pitch, 3, Glide(0.9f, 0.1f, 0.08f)).Fading(0.3f * seconds);
}

Signal Thump(float seconds, float fromPitch, float toPitch) {
    return Sine(seconds, Glide(fromPitch, toPitch, 0.12f * seconds)).Fading(0.35f * seconds);
}

}  // namespace datagen
