#include "datagen/audio/instruments.h"

#include <algorithm>

#include "datagen/audio/sources.h"

namespace datagen {
namespace {

Signal Kick(float, float) { return (Thump(0.2f, 210, 50) + Hiss(0.01f, 1).Fading(0.003f) * 0.3f).Driven(1.8f); }

Signal Snare(float, float) {
    return (Hiss(0.2f, 2).HighPass(900).LowPass(7000).Fading(0.06f) + Thump(0.11f, 300, 180) * 0.7f).Driven(2);
}

Signal Clap(float, float) {
    const Signal slap = Hiss(0.012f, 3).Fading(0.006f);
    return (slap + slap.After(0.011f) + Hiss(0.18f, 4).Fading(0.045f).After(0.022f)).BandPass(1400, 1.2f).Driven(2);
}

Signal Cymbal(float seconds, float lowest) {
    const Signal metal = Square(seconds, 540) + Square(seconds, 803) + Square(seconds, 1147);
    return (Hiss(seconds, 5) + metal * 0.35f).HighPass(lowest).Fading(0.28f * seconds);
}

Signal Tom(float, float pitch) {
    return Thump(0.4f, 1.8f * pitch, pitch) + Hiss(0.1f, 6).LowPass(1800).Fading(0.025f) * 0.6f;
}

Signal Bass(float seconds, float pitch) {
    // The sine is upside down, as the saw's own fundamental is.
    const Signal growl = Saw(seconds, pitch).LowPass(Glide(2000, 420, 0.08f), 1.4f);
    return (growl + Sine(seconds, pitch) * -0.3f).Driven(1.4f).Gated(0.003f, 0.025f);
}

Signal SlapBass(float seconds, float pitch) {
    return Modulated(seconds, pitch, 1, Glide(6, 1.6f, 0.07f)).Shaped(Glide(1, 0.5f, 0.15f)).Gated(0.002f, 0.025f);
}

// The longer the note, the wider the filter opens.
Signal Acid(float seconds, float pitch) {
    const Contour cutoff = Glide(std::min(14000 * seconds, 4000.0f), 350, 0.6f * seconds);
    return Saw(seconds, pitch).LowPass(cutoff, 6).Driven(3).Gated(0.002f, 0.02f);
}

// Root and fifth through an overdriven amplifier. Short notes are damped with the palm.
Signal Guitar(float seconds, float pitch) {
    const Signal strings = Saw(seconds, pitch) + Saw(seconds, 1.498f * pitch) + Saw(seconds, 2.005f * pitch) * 0.6f;
    const Signal amplified = strings.LowPass(Glide(3000, 500, seconds)).Driven(9);
    return amplified.HighPass(130).LowPass(3200, 1.2f).Gated(0.003f, 0.03f);
}

Signal Pad(float seconds, float pitch) {
    const float length = seconds + 0.25f;
    return Chorus(length, pitch)
        .LowPass(Through({{0, 900}, {0.6f * length, 2200}, {length, 1100}}))
        .Gated(0.15f, 0.35f);
}

Signal Stab(float seconds, float pitch) {
    return Chorus(seconds + 0.05f, pitch).LowPass(Glide(5500, 900, 0.09f), 1.5f).Fading(0.25f);
}

Signal Organ(float seconds, float pitch) {
    const Signal bars = Sine(seconds, pitch) + Sine(seconds, 2 * pitch) * 0.7f + Sine(seconds, 4 * pitch) * 0.35f;
    return (bars + Sine(seconds, 3 * pitch).Fading(0.08f)).Shaped(Wobble(1, 0.15f, 6.5f)).Gated(0.003f, 0.02f);
}

Signal Pluck(float seconds, float pitch) {
    return Square(seconds + 0.1f, pitch).LowPass(Glide(5000, 700, 0.06f), 2).Fading(0.1f);
}

// A player's vibrato, which sets in on long notes.
Contour Singing(float pitch) {
    return [pitch, swinging = Wobble(pitch, 0.011f, 5.7f)](float time) {
        return pitch + (swinging(time) - pitch) * std::clamp(4 * time - 0.6f, 0.0f, 1.0f);
    };
}

Signal Lead(float seconds, float pitch) {
    return Chorus(seconds + 0.02f, Singing(pitch)).LowPass(Glide(6000, 3200, 0.2f), 1.2f).Gated(0.006f, 0.05f);
}

Signal Reed(float seconds, float pitch) {
    return Square(seconds, Singing(pitch)).LowPass(Glide(1200, 3000, 0.05f), 1.8f).Gated(0.008f, 0.04f);
}

Signal Brass(float seconds, float pitch) {
    const Signal section = Chorus(seconds + 0.04f, Singing(pitch)) + Saw(seconds + 0.04f, 0.5f * pitch) * 0.4f;
    return section.LowPass(Through({{0, 600}, {0.06f, 3800}, {0.5f, 2000}}), 1.1f).Gated(0.015f, 0.07f);
}

constexpr Instrument kInstruments[] = {
    {"kick", 0.62f, 0, 0, Kick},
    {"snare", 0.52f, 0.12f, 0, Snare},
    {"clap", 0.5f, 0.25f, 0, Clap},
    {"hat", 0.22f, 0, 0, [](float, float) { return Cymbal(0.06f, 6500); }},
    {"openhat", 0.2f, 0.1f, 0, [](float, float) { return Cymbal(0.25f, 6000); }},
    {"crash", 0.35f, 0.2f, 0, [](float, float) { return Cymbal(1.8f, 3200); }},
    {"anvil", 0.25f, 0.4f, 67, [](float, float pitch) { return Clang(0.3f, pitch); }},
    {"tom", 0.42f, 0.15f, 38, Tom},
    {"bass", 0.24f, 0, 33, Bass},
    {"slap", 0.25f, 0, 33, SlapBass},
    {"acid", 0.17f, 0.25f, 43, Acid},
    {"guitar", 0.27f, 0.08f, 40, Guitar},
    {"pad", 0.13f, 0.4f, 55, Pad},
    {"stab", 0.2f, 0.45f, 58, Stab},
    {"organ", 0.15f, 0.25f, 57, Organ},
    {"pluck", 0.22f, 0.6f, 57, Pluck},
    {"bell", 0.22f, 0.6f, 69, [](float seconds, float pitch) { return Chime(seconds + 0.7f, pitch); }},
    {"lead", 0.42f, 0.45f, 64, Lead},
    {"reed", 0.2f, 0.45f, 64, Reed},
    {"brass", 0.45f, 0.35f, 55, Brass},
};

}  // namespace

const Instrument* FindInstrument(std::string_view name) {
    const auto found = std::ranges::find(kInstruments, name, &Instrument::name);
    return found == std::end(kInstruments) ? nullptr : found;
}

}  // namespace datagen
