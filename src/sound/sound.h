#pragma once

#include <cstdint>
#include <memory>

#include "core/containers/dictionary.h"
#include "core/object.h"
#include "scene/frame.h"

namespace host {
class Channel;
}
struct PSoundVoice;

// A sound's flags: a priority from 0 to 15, any of these, and perhaps SoundInstanceLimit.
enum SoundFlags : std::uint32_t {
    kSoundPriorityMask = 0x00F,
    kSoundDetached = 0x010,       // has no position, and stays out of the scene
    kSound2D = 0x020,             // has a position, but never asks for a 3D voice
    kSoundOnly3D = 0x040,         // stays silent rather than fall back to a 2D voice
    kSoundPitched = 0x080,        // SetFrequency works
    kSoundFixed = 0x100,          // stays where it was started
    kSoundStealable = 0x200,      // a request of at least its priority may take its voice
    kSoundKeepsPriority = 0x400,  // distance does not lower its priority, nor it that of its other instances
    kSoundVelocityFromMotion = 0x800,
};

inline constexpr int kSoundInstanceLimitShift = 28;

// With this many (1 to 15) of one sample playing, a further one asks for its voice with priority 0.
constexpr std::uint32_t SoundInstanceLimit(std::uint32_t count) { return count << kSoundInstanceLimitShift; }

// One playback of a WAVE file, as a node of the scene: starting it again restarts it. Nodes of one name share their
// samples. A sound that could not be made, or has no working device, ignores everything that it is told.
class PSound final : public PFrame, public PNamedObject {
public:
    // Loads name + ".wav" and, unless it is detached, hangs under the current scene root. If the name is loaded
    // already this is an alias instead, with flags of its own and no parent.
    PSound(const String& name, std::uint32_t flags, float minimumDistance);
    // An alias of a loaded sound, with that sound's flags and minimum distance, and no parent.
    explicit PSound(const String& name);
    ~PSound() override;

    // A zero position or velocity means that none is given. The sound does not start if it gets no voice or is out of
    // earshot.
    void Play(bool rewind, bool loop, const Vec3& position, const Vec3& velocity);
    void PlayAt(const Vec3& position = {}, const Vec3& velocity = {}) { Play(true, false, position, velocity); }
    void LoopAt(const Vec3& position = {}, const Vec3& velocity = {}) { Play(true, true, position, velocity); }
    void Resume(const Vec3& position = {}, const Vec3& velocity = {}) { Play(false, loop_, position, velocity); }
    void Stop();
    bool IsPlaying() const;

    // In hundredths of a decibel: 0 is full, and negative is quieter.
    void SetVolume(int volume);
    // In sample frames a second.
    void SetFrequency(int frequency);
    // Takes world units a frame. It is kept multiplied by 40.
    void SetVelocity(float x, float y, float z);
    const Vec3& Velocity() const { return velocity_; }

    bool IsLoaded() const { return channel_ != nullptr; }
    int Id() const { return id_; }  // the same for all nodes that share samples
    bool Has(SoundFlags flag) const { return (flags_ & flag) != 0; }

    void Update(PFrame* parent) override;
    void Dump(TextStream& out) const override { PFrame::Dump(out); }

private:
    friend class PSoundDevice;

    void Load();
    void ShareWith(const PSound& original);
    bool IsUsable() const;

    int Priority() const { return flags_ & kSoundPriorityMask; }
    int RequestPriority(float distance) const;
    PSoundVoice* TakeVoice(int priority);
    void ReleaseVoice();
    void Silence();

    void StartAt(const Vec3& position);
    void Place2D(const Vec3& viewPosition);
    void Update3D();
    void Place3D();

    std::unique_ptr<host::Channel> channel_;
    PSoundVoice* voice_ = nullptr;
    std::uint32_t flags_ = 0;
    float minimumDistance_ = 0;
    int id_ = -1;
    int volume_ = 0;
    bool pitched_ = false;
    bool inDictionary_ = false;

    bool is2D_ = false;
    bool loop_ = false;
    bool follow_ = false;
    int updatesSinceStart_ = 0;  // counts no further than it matters
    Vec3 heardAt_;               // where a 3D voice is
    Vec3 previousPosition_;
    Vec3 velocity_;
};

// The sounds that were loaded from a file. Aliases are not in it.
PDictionary<PSound>& SoundDictionary();
