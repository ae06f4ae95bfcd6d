#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace host {

// Sampled sound, shared by all the channels that play it.
struct Samples {
    int rate = 0;                      // frames a second
    int channels = 1;                  // 1 or 2
    std::vector<std::int16_t> values;  // frame by frame, left before right

    std::size_t FrameCount() const { return values.size() / channels; }
};

// Volumes and pans are in hundredths of a decibel.
inline constexpr int kSilentVolume = -10'000;

// One playback of some samples, with a position, volume, pan and frequency of its own.
class Channel {
public:
    enum class Bus { kEffects, kMusic };

    explicit Channel(std::shared_ptr<const Samples> samples, Bus bus = Bus::kEffects);
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel();

    const std::shared_ptr<const Samples>& Source() const { return samples_; }

    // Goes on from the position, which returns to the start when a playback runs to its end.
    void Play(bool loop);
    // Loops, but stops after so many frames of the samples.
    void PlayFor(std::uint64_t frames);
    // Keeps the position.
    void Stop();
    // Stops too. The frame wraps round the length of the samples.
    void Seek(std::uint64_t frame);
    bool IsPlaying() const;

    // 0 is full, and anything above it.
    void SetVolume(int volume);
    // Positive is right: the left side is lowered by that much.
    void SetPan(int pan);
    // A plain factor, from 0 to 1, on top of the volume.
    void SetGain(float gain);
    // Frames a second. 0 gives the samples' own rate back.
    void SetFrequency(int frequency);

private:
    friend class Mixer;

    bool IsSounding() const;
    void AddTo(std::span<float> stereo) const;
    void Advance(std::uint64_t outputFrames);
    double Step() const;

    const std::shared_ptr<const Samples> samples_;
    const Bus bus_;
    bool loop_ = false;
    double position_ = 0;    // in frames of the samples
    double framesLeft_ = 0;  // until it stops; infinite in an endless loop
    int volume_ = 0;
    int pan_ = 0;
    float gain_ = 1;
    int frequency_ = 0;
};

// Sums all channels. The audio output may draw on it from a thread of its own.
class Mixer {
public:
    static constexpr int kRate = 44'100;
    // The level at which one channel at full volume comes out, which leaves room for the others.
    static constexpr float kHeadroom = 0.5f;

    // Fills the frames, left before right.
    void Mix(std::span<std::int16_t> stereo);
    // Lets that much output pass unheard.
    void Skip(std::uint64_t frames);

    void MuteEffects(bool muted);

private:
    friend class Channel;

    std::mutex mutex_;  // guards the channels' state too
    std::vector<Channel*> channels_;
    std::vector<float> sum_;
    bool effectsMuted_ = false;
};

Mixer& TheMixer();

// What an audio output does in hardware and which formats it takes. A limit of 0 is no limit.
struct AudioCapabilities {
    int hardwareVoices = 0;
    int hardware3DVoices = 0;
    int minimumRate = 0;
    int maximumRate = 0;
    bool takes8Bit = true;
    bool takes16Bit = true;
    bool takesStereo = true;
};

// Starts playing the mixer's output, unless it is playing already. Nothing when there is no audio device.
std::optional<AudioCapabilities> OpenAudioOutput();

}  // namespace host
