#pragma once

#include <cstdint>
#include <vector>

#include "core/maths/quaternion.h"
#include "game/frontend/recorder/demo_gunner.h"
#include "match/ship_track.h"

class PFile;

// As it lies in a file.
struct RecorderFrame {
    std::uint32_t ticks;  // since the track's first frame
    Quaternion orientation;
    Vec3 position;
    std::uint32_t shipFlags;  // only stored: playback makes its firing up
};

// One ship's half of a recording.
class RecorderTrack final : public ShipTrack {
public:
    RecorderTrack() = default;
    RecorderTrack(const RecorderTrack&) = delete;
    RecorderTrack& operator=(const RecorderTrack&) = delete;
    ~RecorderTrack() { Hook(nullptr); }

    OShip* Ship() const { return ship_; }
    void Hook(OShip* ship);

    // Forgets the frames and takes new ones, 25 a second at most, until there are enough for that many ticks.
    void StartRecording(int ticks);

    // Begins five seconds into the frames, and leaves the ship where the last one puts it.
    void StartPlayback(const DemoGunner::Delays& delays);

    // Damaged frames fail the file.
    void Read(PFile& file);
    void Write(PFile& file) const;

    void Tick(OShip& ship) override;
    bool MovesShip() const override { return mode_ == Mode::kPlaying; }
    void OnShipDeleted(const OShip&) override { ship_ = nullptr; }

private:
    enum class Mode { kIdle, kRecording, kPlaying };

    void Record(OShip& ship);
    void Play(OShip& ship);

    OShip* ship_ = nullptr;
    std::vector<RecorderFrame> frames_;
    int length_ = 0;  // the ticks that the recording was asked to last
    Mode mode_ = Mode::kIdle;
    std::int32_t startTick_ = 0;
    std::size_t playIndex_ = 0;
    DemoGunner gunner_;
};
