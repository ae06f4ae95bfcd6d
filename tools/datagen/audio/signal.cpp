#include "datagen/audio/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/bytes.h"
#include "datagen/frame/recipe.h"
#include "datagen/kit/colour/rgba.h"

namespace datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSampleTime = 1.0f / kSampleRate;
constexpr float kInaudible = 0.004f;  // where a tail is cut

struct Bands {
    float low, band, high;
};

// A state-variable filter, which stays stable however fast it is swept. `blend` says which bands come out.
Signal Filtered(Signal signal, const Contour& cutoff, float resonance, Bands blend) {
    constexpr int kRetuneEvery = 8;
    const float damping = 1 / resonance;
    float tuning = 0, gain = 0, bandState = 0, lowState = 0;
    for (int i = 0; float& sample : signal.Samples()) {
        if (i % kRetuneEvery == 0) {
            tuning = std::tan(kPi * std::min(cutoff(i * kSampleTime) * kSampleTime, 0.47f));
            gain = 1 / (1 + tuning * (tuning + damping));
        }
        const float high = (sample - (damping + tuning) * bandState - lowState) * gain;
        const float band = tuning * high + bandState;
        const float low = tuning * band + lowState;
        bandState = tuning * high + band;
        lowState = tuning * band + low;
        sample = blend.low * low + blend.band * damping * band + blend.high * high;
        ++i;
    }
    return signal;
}

// Feeds the signal back into itself, a little duller each time round.
void Recirculate(std::span<float> samples, int delay, float feedback) {
    constexpr float kBrightness = 0.6f;
    constexpr float kFloor = 1e-12f;  // keeps a dying tail out of the denormal numbers, which are very slow
    float dulled = 0;
    for (std::size_t i = delay; i < samples.size(); ++i) {
        dulled += kBrightness * (samples[i - delay] - dulled) + kFloor;
        samples[i] += feedback * dulled;
    }
}

// An all-pass filter: smears each echo into many and leaves the tone alone.
void Diffuse(std::span<float> samples, int delay) {
    constexpr float kFeedback = 0.6f;
    std::vector<float> line(delay);
    for (int place = 0; float& sample : samples) {
        const float delayed = line[place];
        line[place] = sample + kFeedback * delayed;
        sample = delayed - kFeedback * line[place];
        if (++place == delay) place = 0;
    }
}

}  // namespace

Contour Glide(float from, float to, float time) {
    return [=](float now) { return Mix(to, from, std::exp(-now / time)); };
}

Contour Through(std::vector<Waypoint> points) {
    return [points = std::move(points)](float now) {
        const auto next = std::ranges::upper_bound(points, now, {}, &Waypoint::time);
        if (next == points.begin()) return next->value;
        const Waypoint& last = *(next - 1);
        if (next == points.end()) return last.value;
        return Mix(last.value, next->value, (now - last.time) / (next->time - last.time));
    };
}

Contour Wobble(const Contour& centre, float depth, float rate) {
    return [=](float now) { return centre(now) * (1 + depth * std::sin(2 * kPi * rate * now)); };
}

float Signal::Peak() const {
    float peak = 0;
    for (const float sample : samples_) peak = std::max(peak, std::abs(sample));
    return peak;
}

float Signal::Loudness() const {
    double sum = 0;
    for (const float sample : samples_) sum += sample * sample;
    return static_cast<float>(std::sqrt(sum / std::max(Count(), 1)));
}

void Signal::Add(const Signal& other, int start, float gain) {
    samples_.resize(std::max(Count(), start + other.Count()));
    for (int i = 0; i < other.Count(); ++i) samples_[start + i] += gain * other.samples_[i];
}

Signal Signal::Shaped(const Contour& level) const {
    Signal shaped = *this;
    for (int i = 0; i < Count(); ++i) shaped.samples_[i] *= level(i * kSampleTime);
    return shaped;
}

Signal Signal::Fading(float time) const { return Shaped(Glide(1, 0, time)).Gated(0.001f, 0.25f * Seconds()); }

Signal Signal::Gated(float attack, float release) const {
    Signal gated = *this;
    for (int i = 0; i < Count(); ++i) {
        gated.samples_[i] *=
            SmoothStep(0, attack, i * kSampleTime) * SmoothStep(0, release, (Count() - 1 - i) * kSampleTime);
    }
    return gated;
}

Signal Signal::After(float silence) const {
    Signal late;
    late.Add(*this, SamplesIn(silence));
    return late;
}

Signal Signal::LowPass(const Contour& cutoff, float resonance) const {
    return Filtered(*this, cutoff, resonance, {1, 0, 0});
}

Signal Signal::BandPass(const Contour& centre, float resonance) const {
    return Filtered(*this, centre, resonance, {0, 1, 0});
}

Signal Signal::HighPass(const Contour& cutoff, float resonance) const {
    return Filtered(*this, cutoff, resonance, {0, 0, 1});
}

Signal Signal::Normalised(float peak) const { return *this * (peak / std::max(Peak(), 1e-9f)); }

Signal Signal::Driven(float gain) const {
    Signal driven = Normalised(gain);
    for (float& sample : driven.samples_) sample /= std::sqrt(1 + sample * sample);
    return driven.Normalised();
}

Signal Signal::Echoed(float delay, float feedback) const {
    Signal echoed = Signal{Count() + SamplesIn(delay * std::log(kInaudible) / std::log(feedback))} + *this;
    Recirculate(echoed.samples_, SamplesIn(delay), feedback);
    return echoed;
}

Signal Signal::Reverberated(float wetness, float ringTime) const {
    constexpr int kWallDelays[] = {557, 673, 811, 941, 1097}, kDiffusions[] = {241, 113, 37};
    constexpr float kWallGain = 0.3f;
    const int length = Count() + SamplesIn(ringTime);
    Signal room{length + std::ranges::max(kWallDelays)}, wall{length};
    for (const int delay : kWallDelays) {
        std::fill(std::ranges::copy(samples_, wall.samples_.begin()).out, wall.samples_.end(), 0.0f);
        Recirculate(wall.samples_, delay, std::pow(kInaudible, delay * kSampleTime / ringTime));
        room.Add(wall, delay / 2, kWallGain * wetness);
    }
    for (const int delay : kDiffusions) Diffuse(room.samples_, delay);
    return std::move(room) + *this;
}

Signal Signal::Looped(float seconds) const {
    Signal loop = *this;
    const int length = SamplesIn(seconds), overlap = Count() - length;
    if (overlap <= 0 || overlap > length) Abandon("a loop needs some, but less than its length, to spare");
    for (int i = 0; i < overlap; ++i) loop.samples_[i] = Mix(samples_[length + i], samples_[i], 1.0f * i / overlap);
    loop.samples_.resize(length);
    return loop;
}

Signal Signal::Wrapped(int sampleCount) const {
    Signal loop{sampleCount};
    for (int i = 0; i < Count(); ++i) loop.samples_[i % sampleCount] += samples_[i];
    return loop;
}

Signal operator+(Signal a, const Signal& b) {
    a.Add(b, 0);
    return a;
}

Signal operator*(Signal signal, float gain) {
    for (float& sample : signal.Samples()) sample *= gain;
    return signal;
}

void SaveWave(std::string_view fileName, const Signal& signal) {
    constexpr int kPcm = 1, kChannels = 1, kBytesPerSample = 2, kFormatSize = 16, kHeadersSize = 36;
    if (!(signal.Loudness() > 0) || signal.Peak() > 1) Abandon(std::string{fileName} + " is silent or clips");

    std::vector<std::int16_t> values(signal.Count());
    std::ranges::transform(signal.Samples(), values.begin(),
                           [](float sample) { return static_cast<std::int16_t>(sample * INT16_MAX); });
    const std::uint32_t dataSize = signal.Count() * kBytesPerSample;

    ByteWriter file;
    file.Bytes(AsBytes("RIFF")).UInt32(kHeadersSize + dataSize).Bytes(AsBytes("WAVE"));
    file.Bytes(AsBytes("fmt ")).UInt32(kFormatSize).UInt16(kPcm).UInt16(kChannels).UInt32(kSampleRate);
    file.UInt32(kSampleRate * kBytesPerSample).UInt16(kBytesPerSample).UInt16(8 * kBytesPerSample);
    file.Bytes(AsBytes("data")).UInt32(dataSize);
    file.Bytes({reinterpret_cast<const std::uint8_t*>(values.data()), dataSize});
    EmitFile(fileName, file.Data());
}

}  // namespace datagen
