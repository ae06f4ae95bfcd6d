#include "datagen/audio/score.h"
#include "datagen/audio/sound_effect.h"
#include "datagen/frame/parallel.h"
#include "datagen/frame/recipe.h"

namespace datagen {
namespace {

constexpr int kTrackCount = 6;

void MakeSounds() {
    for (const std::span<const SoundEffect> family : {CombatSounds(), ArenaSounds(), CueSounds()}) {
        std::vector<Signal> sounds(family.size());
        ParallelFor(std::ssize(family), [&](int i) { sounds[i] = family[i].make().Normalised(family[i].peak); });
        for (int i = 0; i < std::ssize(family); ++i) SaveWave(std::string{family[i].name} + ".wav", sounds[i]);
    }
}

void MakeMusic() {
    const auto stem = [](int index) { return "music/track" + std::to_string(index + 1); };
    Signal tracks[kTrackCount];
    ParallelFor(kTrackCount, [&](int i) {
        const std::string scoreName = stem(i) + ".txt";
        tracks[i] = Perform(ParseScore(scoreName, ReadDataFile(scoreName)));
    });
    for (int i = 0; i < kTrackCount; ++i) SaveWave(stem(i) + ".wav", tracks[i]);
}

const Recipe kSounds{"sounds", Pack::kSfx, MakeSounds};
const Recipe kMusic{"music", Pack::kLoose, MakeMusic};

}  // namespace
}  // namespace datagen
