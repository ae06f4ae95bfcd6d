#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/audio/mixer.h"

namespace host {

// A place in a track, counting tracks from 1; or, with track 0, a time from the start of the disc.
struct DiscPosition {
    int track = 0;
    int minute = 0;
    int second = 0;
    int frame = 0;  // 75 a second

    bool operator==(const DiscPosition&) const = default;
};

// An audio disc made of sampled loops. Every track has the same length, and its loop repeats to fill it.
class Disc {
public:
    static constexpr int kTrackMinutes = 11;

    // A null track is silent.
    void Insert(std::vector<std::shared_ptr<const Samples>> tracks);
    void Eject();

    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    DiscPosition TrackStart(int track) const;

    // Stops at `to`, or sooner at the end of the track. Silent when `from` is not on the disc.
    void Play(const DiscPosition& from, const DiscPosition& to);
    void Stop();
    // From the start of the disc.
    DiscPosition Position() const;

    // From 0 to 1.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

private:
    int CurrentFrame() const;

    std::vector<std::shared_ptr<const Samples>> tracks_;
    std::unique_ptr<Channel> channel_;
    int fromFrame_ = 0;
    int toFrame_ = 0;
    std::uint64_t startTime_ = 0;
    float volume_ = 1;
};

}  // namespace host
