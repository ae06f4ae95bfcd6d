#pragma once

#include "datagen/audio/signal.h"

// What sounds are made from. Each lasts the given time and starts at about full level.
namespace datagen {

// Notes are counted in semitones, with 60 for middle C.
float PitchOf(int note);

Signal Sine(float seconds, const Contour& pitch);
Signal Saw(float seconds, const Contour& pitch);
Signal Square(float seconds, const Contour& pitch);

// Three saws a little out of tune with each other.
Signal Chorus(float seconds, const Contour& pitch);

// A sine whose phase another one bends, at `ratio` times its pitch. Whole ratios sound like reeds, others like metal.
Signal Modulated(float seconds, const Contour& pitch, float ratio, const Contour& depth);

// White noise.
Signal Hiss(float seconds, std::uint32_t seed);

// Single clicks at random, so many a second: grit, debris, static.
Signal Crackle(float seconds, const Contour& density, std::uint32_t seed);

// A struck plate. Its higher partials die sooner.
Signal Clang(float seconds, float pitch);

// A struck bar of glass.
Signal Chime(float seconds, float pitch);

// A blow: a low sine that drops in pitch.
Signal Thump(float seconds, float fromPitch, float toPitch);

}  // namespace datagen
