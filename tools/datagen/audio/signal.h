#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

// Sound as something to compute with. Times are seconds and pitches hertz.
namespace datagen {

constexpr int kSampleRate = 22050;

inline int SamplesIn(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// How a pitch or a level runs over time: a constant, or any function of the time since the start.
class Contour {
public:
    Contour(float value) : valueAt_([value](float) { return value; }) {}
    template <std::invocable<float> Function>
    Contour(Function valueAt) : valueAt_(std::move(valueAt)) {}

    float operator()(float time) const { return valueAt_(time); }

private:
    std::function<float(float)> valueAt_;
};

struct Waypoint {
    float time, value;
};

// Nears `to` ever more slowly; after `time` about a third of the way is left.
Contour Glide(float from, float to, float time);

// Straight lines through the points, and level before the first and after the last.
Contour Through(std::vector<Waypoint> points);

// `centre`, swinging by the fraction `depth` so many times a second.
Contour Wobble(const Contour& centre, float depth, float rate);

// One channel of samples, nominally from -1 to 1. The operations chain: Hiss(1).LowPass(800).Fading(0.2f).
class Signal {
public:
    Signal() = default;
    explicit Signal(int sampleCount) : samples_(sampleCount) {}

    int Count() const { return static_cast<int>(samples_.size()); }
    float Seconds() const { return static_cast<float>(Count()) / kSampleRate; }
    std::span<float> Samples() { return samples_; }
    std::span<const float> Samples() const { return samples_; }
    float Peak() const;
    float Loudness() const;  // the root of the mean square

    // Mixes another in from the given sample on, and grows to hold it.
    void Add(const Signal& other, int start, float gain = 1);

    Signal Shaped(const Contour& level) const;
    Signal Fading(float time) const;                  // struck: down to about a third after `time`
    Signal Gated(float attack, float release) const;  // held: eased in at its start and out at its end
    Signal After(float silence) const;

    // A resonance of 0.7 is flat; higher ones ring.
    Signal LowPass(const Contour& cutoff, float resonance = 0.7f) const;
    Signal HighPass(const Contour& cutoff, float resonance = 0.7f) const;
    Signal BandPass(const Contour& centre, float resonance) const;

    Signal Normalised(float peak = 1) const;
    Signal Driven(float gain) const;  // normalised, then pressed against soft limits: 1 warms it and 10 wrecks it

    // Both ring on beyond the end.
    Signal Echoed(float delay, float feedback) const;
    Signal Reverberated(float wetness, float ringTime) const;

    // Cut to a length at which it repeats without a seam. Looped fades from what lies beyond that length into the
    // start, for a steady sound; Wrapped adds it to the start, for notes that ring on.
    Signal Looped(float seconds) const;
    Signal Wrapped(int sampleCount) const;

private:
    std::vector<float> samples_;
};

Signal operator+(Signal a, const Signal& b);
Signal operator*(Signal signal, float gain);

// A 16-bit WAVE file, for the running recipe.
void SaveWave(std::string_view fileName, const Signal& signal);

}  // namespace datagen
