#include "datagen/audio/speech.h"

#include <algorithm>

#include "datagen/audio/sources.h"

namespace datagen {
namespace {

// The mouth moves slowly, and the breath is turned on and off quickly.
constexpr float kMouthTime = 0.055f;
constexpr float kBreathTime = 0.008f;

// Holds each sound's value, and slides between them for `slide` on either side of the change.
template <class ValueOf>
Contour Track(std::initializer_list<Spoken> sounds, float slide, ValueOf valueOf) {
    std::vector<Waypoint> points;
    float start = 0;
    for (const auto& [phoneme, milliseconds] : sounds) {
        const float length = milliseconds / 1000.0f, margin = std::min(slide, 0.45f * length);
        points.push_back({start + margin, std::invoke(valueOf, phoneme)});
        points.push_back({start + length - margin, std::invoke(valueOf, phoneme)});
        start += length;
    }
    return Through(std::move(points));
}

}  // namespace

Signal Speak(std::initializer_list<Spoken> sounds, const Contour& pitch) {
    constexpr float kResonances[] = {5, 10, 14};
    constexpr float kFixedFormants[] = {3400, 4400, 5500};
    float seconds = 0;
    for (const Spoken& sound : sounds) seconds += sound.milliseconds / 1000.0f;

    Signal voice = Saw(seconds, pitch).Shaped(Track(sounds, kBreathTime, &Phoneme::voice)) +
                   Hiss(seconds, 1).LowPass(3000).Shaped(Track(sounds, kBreathTime, &Phoneme::breath)) * 0.5f;
    for (int i = 0; const float resonance : kResonances) {
        const auto formant = [index = i++](const Phoneme& phoneme) { return phoneme.formants[index]; };
        voice = voice.LowPass(Track(sounds, kMouthTime, formant), resonance);
    }
    for (const float formant : kFixedFormants) voice = voice.LowPass(formant, 8);

    const Signal friction = Hiss(seconds, 2)
                                .BandPass(Track(sounds, kBreathTime, &Phoneme::frictionPitch), 2)
                                .Shaped(Track(sounds, kBreathTime, &Phoneme::friction));
    // The upper formants tell the vowels apart, so they are lifted.
    return ((voice.HighPass(200) + voice.HighPass(1700) * -7).Driven(1.5f) + friction * 0.6f).Gated(0.004f, 0.05f);
}

}  // namespace datagen
