#pragma once

#include <string_view>

#include "core/bytes.h"
#include "host/audio/mixer.h"

// The contents of a WAVE file: 8-bit or 16-bit PCM, mono or stereo.
struct Wave {
    static constexpr std::string_view kBadRate = " have not apropriate sampling rate.";

    host::Samples samples;
    int bitsPerSample = 0;   // in the file
    std::string_view error;  // empty on success; else what is wrong, worded to follow the sound's name
};

Wave ParseWave(ByteSpan bytes);
