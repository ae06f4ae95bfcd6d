// Every pitch and wobble of a loop fits its length a whole number of times, so that the seam falls in step.

#include "datagen/audio/sound_effect.h"
#include "datagen/audio/sources.h"
#include "datagen/kit/noise.h"

namespace datagen {
namespace {

// Drops of rising pitch, at random all through the time.
Signal Bubbles(float seconds, int count, float lowest, float highest, std::uint32_t seed) {
    Dice dice{seed};
    Signal bubbles;
    for (int i = 0; i < count; ++i) {
        const float pitch = dice.Between(lowest, highest);
        const float start = (i + dice.Between(0, 1)) * seconds / count;
        bubbles.Add(Sine(0.09f, Glide(pitch, 2.2f * pitch, 0.08f)).Fading(0.025f), SamplesIn(start),
                    dice.Between(0.3f, 1));
    }
    return bubbles.Wrapped(SamplesIn(seconds));
}

// As it sounds at full speed. Standing, the game plays it two octaves lower.
Signal Engine() {
    constexpr float kLoop = 2, kMade = kLoop + 0.1f;
    const Signal drone = (Saw(kMade, 110) + Saw(kMade, 111.5f) * 0.6f + Square(kMade, 165) * 0.3f).LowPass(750, 1.2f);
    const Signal turbine = Sine(kMade, Wobble(880, 0.004f, 5)) + Sine(kMade, 1323) * 0.5f;
    const Signal jet = Hiss(kMade, 60).BandPass(1100, 0.7f).LowPass(3500);
    return (drone.Shaped(Wobble(1, 0.2f, 27.5f)) + turbine * 0.1f + jet * 1.6f).Looped(kLoop);
}

Signal Acid() {
    const Signal fizz = Hiss(1.6f, 61).BandPass(4500, 1) * 0.3f + Crackle(1.6f, 350, 62).BandPass(3000, 2) * 3;
    return fizz.Looped(1.5f) + Bubbles(1.5f, 26, 220, 700, 63) * 0.7f;
}

Signal ShieldStation() {
    Signal chord;
    for (const float pitch : {262, 392, 523, 660}) chord = chord + Modulated(1.1f, pitch, 2, Wobble(0.7f, 0.9f, 2));
    return (chord.Shaped(Wobble(1, 0.3f, 8)) + Crackle(1.1f, 90, 64).BandPass(4000, 3) * 6).Looped(1);
}

// A belt that feeds a round at each stroke.
Signal AmmunitionStation() {
    const Signal stroke = Clang(0.07f, 900) * 0.5f + (Clang(0.14f, 370) + Thump(0.1f, 200, 90)).After(0.08f);
    const Signal motor = Saw(0.7f, Wobble(90, 0.08f, 1 / 0.3f)).BandPass(600, 2).Looped(0.6f);
    return (stroke + stroke.After(0.3f) * 0.8f).After(0.03f).Wrapped(motor.Count()) + motor * 0.6f;
}

Signal FuelStation() {
    const Signal pump = Saw(1.3f, Wobble(65, 0.12f, 2.5f)).LowPass(Wobble(380, 0.5f, 2.5f), 2);
    const Signal flow = Hiss(1.3f, 65).BandPass(Wobble(900, 0.4f, 2.5f), 3);
    return (pump * 0.5f + flow).Looped(1.2f) + Bubbles(1.2f, 9, 140, 260, 66);
}

Signal Scrape() {
    const Signal grit = Crackle(0.45f, 2500, 67) + Hiss(0.45f, 68) * 0.15f;
    const Signal screech = grit.BandPass(Glide(2300, 1800, 0.3f), 25) + grit.BandPass(Glide(3500, 2900, 0.3f), 25);
    return (screech.Normalised() + grit.LowPass(700).Normalised()).Driven(2).Gated(0.005f, 0.3f);
}

Signal Geyser() {
    const Signal steam = Hiss(2, 69).BandPass(Through({{0, 500}, {0.25f, 3400}, {2, 2000}}), 0.9f).Normalised();
    const Signal rumble = Hiss(2, 70).LowPass(170).Normalised();
    return (steam + rumble + Bubbles(2, 30, 150, 450, 71) * 0.25f).Driven(1.5f).Gated(0.08f, 1.2f);
}

Signal GasFlame() {
    const Signal roar = Hiss(2, 72).LowPass(Wobble(Through({{0, 200}, {0.12f, 1300}, {0.5f, 600}}), 0.25f, 13), 1.3f);
    const Signal spit = Crackle(2, 45, 73).BandPass(2200, 1.5f).Normalised(0.4f);
    return (roar.Normalised() + spit + Thump(0.35f, 110, 50) * 0.6f).Driven(2).Gated(0.03f, 1.1f);
}

Signal Teleport() {
    const Contour pitch = Wobble(Through({{0, 180}, {0.3f, 600}, {0.55f, 2400}}), 0.15f, 21);
    const Signal rise = Modulated(0.55f, pitch, 1.5f, 1.2f) * 0.6f + Hiss(0.55f, 74).BandPass(pitch, 4) * 2;
    return (rise.Gated(0.04f, 0.15f) + Thump(0.25f, 300, 60)).Echoed(0.09f, 0.45f);
}

// The lock lets go and the field runs down.
Signal DoorKey() {
    const Signal field = Chorus(0.8f, Glide(330, 55, 0.35f)).LowPass(Glide(3500, 300, 0.3f), 3).Fading(0.4f);
    return Clang(0.2f, 260) + field.After(0.08f) * 0.5f + Chime(0.5f, 784).After(0.1f) * 0.5f +
           Chime(0.7f, 1175).After(0.24f) * 0.5f;
}

constexpr SoundEffect kSounds[] = {
    {"turea1", 0.4f, Engine},         {"bssdaal", 0.7f, Acid},
    {"bsshrel", 0.5f, ShieldStation}, {"touraml", 0.65f, AmmunitionStation},
    {"bsrarel", 0.6f, FuelStation},   {"ccdini", 0.55f, Scrape},
    {"bsgeyl", 0.7f, Geyser},         {"bsflaml", 0.7f, GasFlame},
    {"telambl", 0.7f, Teleport},      {"tourofi", 0.8f, DoorKey},
};

}  // namespace

std::span<const SoundEffect> ArenaSounds() { return kSounds; }

}  // namespace datagen
