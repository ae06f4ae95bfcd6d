#pragma once

#include <cstdint>
#include <vector>

#include "host/audio/mixer.h"

// The mixer's next frames, left before right.
inline std::vector<std::int16_t> MixFrames(int count) {
    std::vector<std::int16_t> stereo(2 * count);
    host::TheMixer().Mix(stereo);
    return stereo;
}
