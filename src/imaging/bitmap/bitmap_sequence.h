#pragma once

#include <cstdint>

#include "core/containers/array.h"
#include "imaging/bitmap/bitmap.h"

// One picture of a sequence.
struct Exposure {
    Ref<PBitmap> bitmap;  // null shows nothing
    float pivotX = 0;     // the hot spot, in source pixels
    float pivotY = 0;
    std::int32_t time = 0;  // ticks
    float scale = 1;
};

// An animation. Reaching its last exposure ends it, so that one is never shown unless it is the only one.
class PBtmSeq final : public PResource {
public:
    static ResourceClass<PBtmSeq> Class;
    PBtmSeq() : PResource{Class} {}

    // Null for an index outside the sequence.
    const Exposure* ExposureAt(int index) const { return exposures.HasIndex(index) ? &exposures[index] : nullptr; }

    // With LowMemorySequences, every odd exposure repeats the picture before it.
    void AfterLoad() override;

    PArray<Exposure> exposures;
};

inline Ref<PBtmSeq> FindBitmapSequence(const String& name, Storage storage = Storage::kOwnFile, bool shared = true) {
    return PBtmSeq::Class.FindOrLoad(name, storage, shared);
}

enum class PlayMode : std::uint8_t {
    kOnce,
    kLoop,
    kHold,  // the exposure changes only when `frame` is set
};

// Where a sprite has got to in its sequence, by the game clock.
struct SequencePlayhead {
    static constexpr int kRestart = -1;  // begin with exposure 0 at the next Advance
    static constexpr int kEnded = -2;

    int frame = kRestart;    // may be set to anything: an index past the end counts as the end
    std::int32_t start = 0;  // the TickCount at which that exposure began

    // Catches up with the TickCount, and answers the exposure to show, if any. `timeScale` multiplies their times.
    const Exposure* Advance(const PBtmSeq& sequence, PlayMode mode, float timeScale = 1);
};
