#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/audio/mixer.h"
#include "scene/frame.h"

class PSound;

// The right to be heard. A sound holds one from its start until it ends, is stopped or is displaced.
struct PSoundVoice {
    PSound* sound = nullptr;
    int priority = 0;  // sinks while further instances of the same sound start
};

// Shares a limited number of voices among the sounds, and knows where the listener is. The device made last is the
// CurrentSoundDevice until it is destroyed. Without an audio output it says so and stays disabled.
class PSoundDevice {
public:
    // Sounds farther from the listener do not start, and 3D voices that move beyond it stop.
    static constexpr float kMaximumDistance = 4000;

    explicit PSoundDevice(const std::optional<host::AudioCapabilities>& output = host::OpenAudioOutput());
    PSoundDevice(const PSoundDevice&) = delete;
    PSoundDevice& operator=(const PSoundDevice&) = delete;
    ~PSoundDevice();

    bool IsEnabled() const { return enabled_; }
    // False, and no change, when there is no output to enable.
    bool SetEnabled(bool enabled);
    const host::AudioCapabilities& Capabilities() const { return *output_; }  // of an enabled device
    // The 2D table is no longer made as large as the hardware could mix.
    void GiveUpHardwareVoices() { hardwareVoices_ = false; }

    // Stops every sound.
    void SetVoiceCount(int count3D, int count2D);
    std::span<PSoundVoice> Voices2D() { return voices2D_; }
    std::span<PSoundVoice> Voices3D() { return voices3D_; }

    // An empty voice of the table, taken if need be from the least important stealable sound; or null.
    PSoundVoice* AllocVoice(std::span<PSoundVoice> table, int soundId, int priority, std::uint32_t flags);
    int CountPlaying(int soundId) const;

    // The node through which the player hears, or null. It may be deleted at any time.
    void SetListener(PFrame* node) { ear_.Attach(node); }
    const PFrame* Listener() const { return ear_.Parent(); }
    // 0 without a listener.
    float DistanceToListener(const Vec3& position) const;

    // Once a frame: follows the listener and frees the voices of sounds that have ended.
    void Update();

    // Hangs every sound of the dictionary under the node, or with null detaches them.
    void ReparentSounds(PFrame* node);

private:
    static void Empty(std::span<PSoundVoice> table);

    std::optional<host::AudioCapabilities> output_;
    bool enabled_ = false;
    bool hardwareVoices_ = true;
    std::vector<PSoundVoice> voices2D_;
    std::vector<PSoundVoice> voices3D_;
    PFrame ear_;  // a child of the listener, so that it is orphaned when the listener goes
};

inline PSoundDevice* CurrentSoundDevice = nullptr;
