#pragma once

#include <string>
#include <vector>

#include "datagen/audio/instruments.h"

namespace datagen {

// Time in a score is counted in steps, which are semiquavers.
struct Note {
    const Instrument* instrument;
    int step, length;
    int pitch;  // in semitones, with 60 for middle C
    float strength = 1;
};

// A piece of music that ends where it begins.
struct Score {
    float tempo = 120;  // beats a minute
    int steps = 0;
    std::vector<Note> notes;
};

// Reads the notation of data/music/README.md. A fault in it ends the generator.
Score ParseScore(std::string_view fileName, const std::string& text);

// One time round, with the last notes ringing on into the first.
Signal Perform(const Score& score);

}  // namespace datagen
