#include "datagen/audio/sound_effect.h"
#include "datagen/audio/sources.h"

namespace datagen {
namespace {

// A crack, a blow and a roar that grows dull, with debris falling through it.
Signal Blast(float seconds, float brightness, float pitch, std::uint32_t seed) {
    const Signal crack = Hiss(0.06f, seed).Fading(0.015f);
    const Signal roar = Hiss(seconds, seed + 1).LowPass(Glide(brightness, 3.5f * pitch, 0.16f * seconds), 1.1f);
    const Signal debris = Crackle(seconds, Glide(900, 25, 0.2f * seconds), seed + 2).BandPass(0.4f * brightness, 1.2f);
    const Signal body = roar.Normalised(2).Fading(0.45f * seconds) + Thump(0.6f * seconds, 3.5f * pitch, pitch) * 0.8f;
    return (body + crack + debris.Normalised(0.5f).Fading(0.5f * seconds)).Driven(3.5f).Fading(0.7f * seconds);
}

// Air torn by something that flies off.
Signal Whoosh(float seconds, const Contour& pitch, std::uint32_t seed) {
    return Hiss(seconds, seed).BandPass(pitch, 1.8f).Normalised().Gated(0.02f, 0.8f * seconds);
}

// The spitting buzz of an arc.
Signal Arcing(float seconds, const Contour& pitch, std::uint32_t seed) {
    const Signal spit = Crackle(seconds, 500, seed).BandPass(3200, 1).Normalised();
    return (Saw(seconds, pitch).HighPass(500, 2).Shaped(Wobble(0.6f, 0.6f, 31)) + spit).Driven(2.5f);
}

Signal GatlingShot() {
    const Signal report = Hiss(0.16f, 10).LowPass(Glide(7000, 900, 0.025f)).Fading(0.035f);
    return (report + Thump(0.13f, 380, 85) * 0.8f + Clang(0.06f, 1150).After(0.035f) * 0.12f).Driven(3);
}

Signal LaserShot() {
    const Contour pitch = Glide(3000, 260, 0.075f);
    return (Modulated(0.36f, pitch, 0.5f, Glide(1.8f, 0.4f, 0.1f)) + Chorus(0.36f, pitch) * 0.3f).Fading(0.14f);
}

Signal MissileLaunch() {
    const Signal motor = Hiss(0.6f, 11).LowPass(500).Normalised().Shaped(Wobble(0.5f, 0.5f, 43)).Fading(0.25f);
    return (Thump(0.14f, 260, 70) + motor + Whoosh(0.6f, Through({{0, 700}, {0.1f, 2800}, {0.6f, 900}}), 12)).Driven(2);
}

Signal SpinnerLaunch() {
    const Signal blade = Saw(0.55f, Glide(760, 380, 0.3f)).BandPass(Wobble(1500, 0.5f, 19), 3).Normalised();
    return (blade + Whoosh(0.55f, 2400, 13) * 0.5f).Shaped(Wobble(0.6f, 0.7f, 19)).Fading(0.3f) +
           Clang(0.1f, 820) * 0.5f;
}

Signal NukeFlight() {
    const Signal motor = Hiss(2.8f, 14).LowPass(Through({{0, 250}, {0.6f, 1700}, {2.8f, 450}}), 1.5f).Normalised();
    const Signal tearing = Crackle(2.8f, 700, 15).LowPass(1800).Normalised(0.6f);
    const Signal turbine = Chorus(2.8f, Glide(140, 820, 1.1f)).LowPass(2200) * 0.13f;
    return (motor + tearing + turbine).Driven(2.5f).Gated(0.25f, 1.6f) + Clang(0.25f, 190) * 0.7f;
}

Signal NukeBlast() {
    const Signal ring = Hiss(1.7f, 16).BandPass(Through({{0, 200}, {0.6f, 1100}, {1.7f, 250}}), 1.2f);
    return Blast(1.95f, 4200, 36, 17) + ring.Normalised(0.55f).Gated(0.4f, 1.1f).After(0.2f);
}

Signal ChargeStart() {
    const Contour pitch = Through({{0, 70}, {0.5f, 150}, {1, 220}});
    return (Modulated(1, pitch, 4, Through({{0, 0.5f}, {1, 3}})) + Arcing(1, pitch, 20) * 0.3f).Gated(0.15f, 0.2f);
}

Signal ChargeHum() {
    return (Modulated(1.1f, Wobble(220, 0.015f, 9), 4, Wobble(2.4f, 0.3f, 3)) + Arcing(1.1f, 110, 21) * 0.45f)
        .Looped(1);
}

Signal BoltFlight() {
    const Contour pitch = Wobble(Glide(900, 170, 0.25f), 0.18f, 23);
    return (Modulated(0.9f, pitch, 1.5f, 2.5f) * 0.7f + Arcing(0.9f, 95, 22) * 0.6f).Fading(0.45f);
}

Signal ElectricBurst() {
    const Signal zap = Modulated(0.5f, Glide(2200, 80, 0.09f), 1.41f, 4).Fading(0.2f);
    return Blast(0.8f, 7000, 60, 23) * 0.7f + zap * 0.5f + Arcing(1.3f, Glide(160, 45, 0.5f), 26).Fading(0.5f) * 0.6f;
}

Signal BombThrow() {
    const Signal tube = Hiss(0.3f, 27).BandPass(Glide(260, 620, 0.08f), 9).Normalised().Fading(0.08f);
    return (Thump(0.2f, 210, 95) + tube + Hiss(0.02f, 28).Fading(0.005f) * 0.5f).Driven(2);
}

Signal BeamStart() {
    const Contour pitch = Glide(1500, 147, 0.07f);
    return (Chorus(0.55f, pitch).LowPass(Glide(7000, 1200, 0.2f), 4) + Whoosh(0.3f, 5000, 29)).Driven(2).Fading(0.3f);
}

Signal BeamHum() {
    const Signal beams = (Saw(1.1f, 147) + Saw(1.1f, 150) + Square(1.1f, 74) * 0.5f).LowPass(Wobble(1700, 0.35f, 6), 4);
    return (beams + Sine(1.1f, Wobble(2352, 0.01f, 14)) * 0.2f).Driven(2).Looped(1);
}

Signal LaserImpact() {
    const Signal sizzle = Hiss(0.35f, 30).BandPass(Glide(6000, 2200, 0.12f), 1.5f).Normalised().Fading(0.1f);
    return (sizzle + Square(0.16f, Glide(1100, 110, 0.03f)).Fading(0.05f) * 0.6f + Thump(0.15f, 200, 80)).Driven(2);
}

Signal ShieldHit() {
    const Signal field = Modulated(0.32f, Glide(520, 250, 0.06f), 1.41f, Glide(5, 1, 0.08f)).Fading(0.1f);
    return (field + Thump(0.18f, 240, 70) + Hiss(0.12f, 31).BandPass(2500, 1).Fading(0.03f) * 1.5f).Driven(2.2f);
}

Signal Deflection() {
    return Modulated(0.35f, Glide(1100, 1900, 0.05f), 2.01f, Glide(1.2f, 0, 0.1f)).Fading(0.09f) +
           Clang(0.2f, 1560) * 0.4f;
}

Signal TowerShot() {
    const Signal plasma = Square(0.55f, Wobble(Glide(620, 85, 0.13f), 0.2f, 37)).LowPass(Glide(4500, 500, 0.15f), 3);
    return (plasma.Fading(0.2f) + Thump(0.3f, 200, 50) + Whoosh(0.2f, 1500, 32)).Driven(2.5f);
}

Signal ShipExplosion() {
    const Signal wreckage = Clang(0.6f, 310).After(0.3f) + Clang(0.4f, 540).After(0.62f) * 0.6f;
    return Blast(1.8f, 6000, 44, 33) + Blast(0.9f, 3000, 58, 36).After(0.17f) * 0.6f + wreckage * 0.16f;
}

constexpr SoundEffect kSounds[] = {
    {"argati", 0.6f, GatlingShot},
    {"arpltrl", 0.5f, LaserShot},
    {"argrat", 0.7f, MissileLaunch},
    {"raboti1", 0.7f, SpinnerLaunch},
    {"armrat", 0.75f, NukeFlight},
    {"armrsh", 0.95f, NukeBlast},
    {"arebch", 0.4f, ChargeStart},
    {"arebchl", 0.35f, ChargeHum},
    {"arebtrl", 0.65f, BoltFlight},
    {"arebsh", 0.95f, ElectricBurst},
    {"arbbti", 0.7f, BombThrow},
    {"arbbrb", 0.7f, [] { return Clang(0.22f, 430) + Thump(0.1f, 240, 120); }},
    {"arbbex", 0.95f, [] { return Blast(1.2f, 5200, 52, 40); }},
    {"raslin", 0.65f, BeamStart},
    {"rasltrl", 0.4f, BeamHum},
    {"argrir", 0.65f, [] { return Blast(0.42f, 4000, 75, 43); }},
    {"arplir", 0.6f, LaserImpact},
    {"raboir", 0.7f, [] { return Blast(0.3f, 6500, 110, 46) + Clang(0.4f, 960).Shaped(Wobble(0.5f, 0.8f, 26)); }},
    {"argaim", 0.75f, [] { return (Clang(0.45f, 340) + Hiss(0.05f, 49).Fading(0.012f)).Driven(2); }},
    {"shldss", 0.7f, ShieldHit},
    {"shldno", 0.55f, Deflection},
    {"toutir", 0.75f, TowerShot},
    {"touimp", 0.85f, [] { return Blast(0.55f, 1800, 55, 50); }},
    {"explo", 0.95f, ShipExplosion},
};

}  // namespace

std::span<const SoundEffect> CombatSounds() { return kSounds; }

}  // namespace datagen
