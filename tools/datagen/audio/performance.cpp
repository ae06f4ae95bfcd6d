#include <map>
#include <tuple>

#include "datagen/audio/score.h"
#include "datagen/audio/sources.h"

namespace datagen {
namespace {

constexpr int kStepsPerBeat = 4;
constexpr int kEchoSteps = 3;

// Low enough for the fighting to be heard over it.
constexpr float kLoudness = 0.11f;

}  // namespace

Signal Perform(const Score& score) {
    const double stepTime = 60.0 / (score.tempo * kStepsPerBeat);
    const int length = SamplesIn(score.steps * stepTime);

    // A piece has thousands of notes, but only a hundred or so different ones.
    std::map<std::tuple<const Instrument*, int, int>, Signal> played;
    Signal direct{length}, sent{length};
    for (const Note& note : score.notes) {
        const Instrument& instrument = *note.instrument;
        Signal& sound = played[{&instrument, note.pitch, note.length}];
        if (sound.Count() == 0) {
            sound = instrument.play(note.length * stepTime, PitchOf(note.pitch)).Normalised(instrument.level);
        }
        const int start = SamplesIn(note.step * stepTime);
        direct.Add(sound, start, note.strength);
        if (instrument.space > 0) sent.Add(sound, start, note.strength * instrument.space);
    }

    const float echoTime = kEchoSteps * stepTime;
    direct.Add(sent.Echoed(echoTime, 0.35f), SamplesIn(echoTime), 0.55f);
    direct.Add(sent.Reverberated(1, 1.6f), 0, 0.4f);
    const Signal mix = direct.Wrapped(length).Driven(1.2f);
    return mix * (kLoudness / mix.Loudness());
}

}  // namespace datagen
