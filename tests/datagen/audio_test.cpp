#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "datagen/audio/score.h"
#include "datagen/audio/sound_effect.h"
#include "host/system/system.h"
#include "platform/wave.h"

namespace datagen {
namespace {

// How sharply the wave bends where its end meets its start, as a multiple of its usual bend.
template <class Samples>
double Seam(const Samples& samples) {
    const std::size_t count = samples.size();
    const auto bend = [&](std::size_t i) { return samples[i % count] - 2.0 * samples[i - 1] + samples[i - 2]; };
    double squares = 0;
    for (std::size_t i = 2; i < count; ++i) squares += bend(i) * bend(i);
    return std::abs(bend(count)) / std::sqrt(squares / count);
}

TEST(Sounds, LoopsRunOnThroughTheirSeamsAndTheRestEndInSilence) {
    const std::set<std::string> loops{"turea1", "bssdaal", "arebchl", "rasltrl", "bsshrel", "touraml", "bsrarel"};
    std::set<std::string> names;
    for (const auto family : {CombatSounds(), ArenaSounds(), CueSounds()}) {
        for (const SoundEffect& effect : family) {
            names.insert(effect.name);
            const Signal sound = effect.make().Normalised();
            if (loops.contains(effect.name)) {
                EXPECT_LT(Seam(sound.Samples()), 3) << effect.name;
            } else {
                EXPECT_LT(std::abs(sound.Samples().front()) + std::abs(sound.Samples().back()), 0.01f) << effect.name;
            }
        }
    }
    EXPECT_TRUE(std::ranges::includes(names, loops));
}

TEST(Music, GridsFollowTheChordsAndTunesKeepTheirNotes) {
    const Score score = ParseScore("test", R"(
        low bass 1--.3...........
        air lead r:14 Bb4:18 |
        play Am C with low
        play F F with air)");
    std::vector<std::array<int, 3>> notes;
    for (const Note& note : score.notes) notes.push_back({note.step, note.length, note.pitch});
    const std::vector<std::array<int, 3>> expected{{0, 3, 33}, {4, 1, 36}, {16, 3, 36}, {20, 1, 40}, {46, 18, 70}};
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(score.steps, 64);
}

TEST(Music, TheGameCanReadEveryTrackAndEachLoopsWithoutAClick) {
    for (int track = 1; track <= 6; ++track) {
        std::ifstream file{host::ProgramDirectory() + "/music/track" + std::to_string(track) + ".wav",
                           std::ios::binary};
        const ByteBuffer bytes{std::istreambuf_iterator<char>{file}, {}};
        const Wave wave = ParseWave(bytes);
        ASSERT_EQ(wave.error, "") << track;
        EXPECT_GE(std::ssize(wave.samples.values), 20 * wave.samples.rate) << track;
        EXPECT_LT(Seam(wave.samples.values), 3) << track;
    }
}

}  // namespace
}  // namespace datagen
