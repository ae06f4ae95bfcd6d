#pragma once

#include <string_view>

#include "datagen/audio/signal.h"

namespace datagen {

// One voice of the band.
struct Instrument {
    std::string_view name;
    float level;                                 // a note's peak in the mix
    float space;                                 // how much of it goes to the echo and the hall
    int lowestNote;                              // it accompanies in the octave from here up
    Signal (*play)(float seconds, float pitch);  // may ring on beyond its time; most drums heed neither
};

// Null if there is none of that name.
const Instrument* FindInstrument(std::string_view name);

}  // namespace datagen
