#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/audio/disc.h"

using CdPosition = host::DiscPosition;

// Sections of the disc to be played one after the other, round and round.
struct CdPlaylist {
    struct Section {
        CdPosition from;
        std::optional<CdPosition> to;  // nothing: to the end of that track
    };

    std::vector<Section> sections;
    std::optional<int> bookmark;  // the player's note of how far the list has come
};

enum CdPlayFlags : unsigned {
    kCdRepeat = 0x01,    // continuing from the last section goes back to the first, instead of stopping
    kCdNearest = 0x02,   // start with the section that begins nearest to a time on the disc
    kCdSkip = 0x08,      // leave out a number of sections
    kCdContinue = 0x10,  // start with the section after the bookmark
};

// The music player. Its disc is the files music/track1.wav to track6.wav in the program directory, put in on first use.
// Without them it stays silent and says nothing.
class PCdAudio {
public:
    // The list must last while it plays. `where` is the time for kCdNearest, in milliseconds, or the count for kCdSkip.
    bool PlayList(CdPlaylist& list, unsigned flags, int where = 0);
    void Stop();
    // Takes the disc out. The next use puts it in again.
    void Close();

    // From 0 to 1. GetVolume is -1 without an audio device.
    void SetVolume(float volume);
    float GetVolume() const;

    // The main loop calls this on every turn, whether it ticks or not.
    void RunTimers();

    const host::Disc& Disc() const { return disc_; }

private:
    bool EnsureOpen();
    int FirstSection(const CdPlaylist& list, unsigned flags, int where) const;
    int DiscTime(const CdPosition& position) const;
    void PlayCurrent();
    void CheckPosition();

    host::Disc disc_;
    bool failed_ = false;  // there is no audio device, and it is not tried again
    CdPlaylist* playlist_ = nullptr;
    int next_ = 0;  // the section that plays next
    bool repeat_ = false;
    CdPosition sectionEnd_;
    std::optional<std::uint64_t> checkTime_;  // on the host's clock
    std::optional<std::uint64_t> sectionEndTime_;
};

inline PCdAudio CdAudio;
