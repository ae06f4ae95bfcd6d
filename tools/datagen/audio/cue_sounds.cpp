// Each call of the announcer comes with a signal or a tune that says the same.

#include "datagen/audio/sound_effect.h"
#include "datagen/audio/sources.h"
#include "datagen/audio/speech.h"

namespace datagen {
namespace {

using namespace phoneme;

Signal Beep(float seconds, float pitch) { return Square(seconds, pitch).LowPass(3000).Gated(0.003f, 0.5f * seconds); }

Signal Horn(float seconds, float pitch) {
    return Chorus(seconds, pitch).LowPass(Glide(4000, 1500, 0.2f)).Gated(0.01f, 0.6f * seconds);
}

// Notes one after the other, of which the last rings on.
Signal Run(Signal (*play)(float seconds, float pitch), std::initializer_list<int> notes, float gap, float lastLength) {
    Signal run;
    for (int i = 0; const int note : notes) {
        const float length = i + 1 == std::ssize(notes) ? lastLength : 1.6f * gap;
        run.Add(play(length, PitchOf(note)), SamplesIn(gap * i++));
    }
    return run;
}

Signal InStadium(const Signal& call) { return call.Reverberated(0.2f, 0.35f); }

Signal Count(std::initializer_list<Spoken> word) {
    return InStadium(Beep(0.11f, 440) * 0.3f + Speak(word, Through({{0.1f, 128}, {0.45f, 98}})).After(0.07f));
}

Signal Go() {
    const Signal word = Speak({{kG, 35}, {kOh, 230}, {kOo, 190}}, Through({{0, 140}, {0.12f, 175}, {0.45f, 120}}));
    return InStadium(Beep(0.55f, 880) * 0.2f + word.After(0.05f));
}

Signal TimeOut() {
    const Signal hooter = (Saw(0.45f, 185) + Saw(0.45f, 196)).LowPass(2000, 2).Driven(3).Gated(0.01f, 0.08f);
    const Signal words =
        Speak({{kT, 70}, {kAh, 160}, {kI, 100}, {kM, 90}, {kAh, 200}, {kOo, 110}, {kStop, 70}, {kT, 90}},
              Through({{0.1f, 132}, {0.4f, 115}, {0.5f, 130}, {0.75f, 88}}));
    return InStadium(hooter * 0.5f + words.After(0.5f));
}

Signal YouWin() {
    const Signal fanfare = Run(Horn, {67, 72, 76, 79, 84}, 0.11f, 0.9f) + Run(Horn, {55, 60, 64, 67, 76}, 0.11f, 0.9f);
    const Signal words = Speak({{kY, 90}, {kOo, 150}, {kW, 110}, {kI, 230}, {kN, 190}},
                               Through({{0, 118}, {0.3f, 125}, {0.42f, 170}, {0.77f, 115}}));
    return InStadium(fanfare * 0.35f + words.After(1.05f));
}

Signal YouLose() {
    const Signal lament = Run(Horn, {58, 57, 56, 55}, 0.22f, 0.7f) + Run(Horn, {51, 50, 49, 36}, 0.22f, 0.7f);
    const Signal words =
        Speak({{kY, 90}, {kOo, 150}, {kL, 120}, {kOo, 330}, {kZ, 190}}, Through({{0, 108}, {0.4f, 116}, {0.85f, 70}}));
    return InStadium(lament * 0.35f + words.After(1.15f));
}

constexpr SoundEffect kSounds[] = {
    {"m_move", 0.55f, [] { return Chime(0.08f, 880) + Thump(0.03f, 700, 300) * 0.5f; }},
    {"m_select", 0.65f,
     [] {
         return Run(Chime, {81, 88}, 0.055f, 0.25f) + Thump(0.1f, 320, 110) * 0.7f;
     }},
    {"bonsw", 0.7f,
     [] {
         return Run(Chime, {72, 76, 79, 84, 91}, 0.05f, 0.4f);
     }},
    {"bonful", 0.6f,
     [] {
         return Run(Beep, {57, 52}, 0.09f, 0.16f);
     }},
    {"three", 0.9f,
     [] {
         return Count({{kTh, 110}, {kR, 90}, {kEe, 290}});
     }},
    {"two", 0.9f,
     [] {
         return Count({{kStop, 30}, {kT, 90}, {kOo, 340}});
     }},
    {"one", 0.9f,
     [] {
         return Count({{kW, 120}, {kUh, 210}, {kN, 160}});
     }},
    {"go", 0.95f, Go},
    {"timeout", 0.9f, TimeOut},
    {"youwin", 0.9f, YouWin},
    {"youlose", 0.9f, YouLose},
};

}  // namespace

std::span<const SoundEffect> CueSounds() { return kSounds; }

}  // namespace datagen
