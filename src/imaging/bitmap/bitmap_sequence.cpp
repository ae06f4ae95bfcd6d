#include "imaging/bitmap/bitmap_sequence.h"

#include "core/clock.h"
#include "core/low_memory.h"
#include "core/resources/field.h"

ResourceClass<PBtmSeq> PBtmSeq::Class{{.name = "PBtmSeq", .fileType = "seq", .dictionarySize = 1024},
                                      {{"Exposures",
                                        &PBtmSeq::exposures,
                                        {{"Bitmap", &Exposure::bitmap},
                                         {"Pivot x", &Exposure::pivotX},
                                         {"Pivot y", &Exposure::pivotY},
                                         {"Time", &Exposure::time},
                                         {"Scale", &Exposure::scale}}}}};

void PBtmSeq::AfterLoad() {
    if (!LowMemorySequences) return;
    for (int index = 1; index < exposures.Count(); index += 2) {
        const std::int32_t time = exposures[index].time;
        exposures[index] = exposures[index - 1];
        exposures[index].time = time;
    }
}

const Exposure* SequencePlayhead::Advance(const PBtmSeq& sequence, PlayMode mode, float timeScale) {
    const int count = sequence.exposures.Count();
    if (frame < kRestart || count == 0) return nullptr;
    if (frame == kRestart) *this = {0, TickCount};
    if (mode == PlayMode::kHold) return sequence.ExposureAt(frame);

    const SequencePlayhead pastTheEnd{mode == PlayMode::kLoop ? 0 : kEnded, TickCount};
    if (frame >= count) *this = pastTheEnd;
    if (TicksSince(start) < 0) start = TickCount;
    while (frame != kEnded) {
        const int duration = std::max(ToInt(sequence.exposures[frame].time * double{timeScale}), 0);
        if (TicksSince(start) <= duration) break;
        if (++frame >= count - 1) *this = pastTheEnd;
        start = AddTicks(start, duration);
    }
    return sequence.ExposureAt(frame);
}
