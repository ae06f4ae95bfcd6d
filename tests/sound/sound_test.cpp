#include <gmock/gmock.h>

#include <deque>

#include "core/console/command.h"
#include "core/low_memory.h"
#include "core/scoped_value.h"
#include "host/clock/clock.h"
#include "sound/sound.h"
#include "sound/sound_device.h"
#include "sound/sound_loader.h"
#include "support/console_capture.h"
#include "support/mixer_output.h"
#include "support/temp_directory.h"
#include "support/wave_file.h"

using testing::ElementsAre;

namespace {

// "a" to "e" last a second, at a steady level that leaves the mixer as 10000.
struct Sound : testing::Test {
    Sound() {
        for (const std::string name : {"a", "b", "c", "d", "e"}) {
            directory.Write(name + ".wav", WaveFile::Of(std::vector<std::int16_t>(100, 20'000), 100));
        }
        device.SetVoiceCount(0, 4);
        device.SetListener(&listener);
    }

    PSound& Make(const char* name, std::uint32_t flags, float minimumDistance = 400) {
        return sounds.emplace_back(name, flags, minimumDistance);
    }
    bool Starts(const char* name, std::uint32_t flags, const Vec3& position = {}) {
        PSound& sound = Make(name, flags);
        sound.PlayAt(position);
        return sound.IsPlaying();
    }

    TempDirectory directory;
    ConsoleCapture console;
    PFrame root;
    PFrame listener;
    std::deque<PSound> sounds;
    PSoundDevice device;
};

TEST_F(Sound, AFileComesOutAtItsPitchOrTheOneItIsGiven) {
    constexpr int kFrames = 50;  // 441 Hz
    std::vector<std::int16_t> tone;
    tone.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) tone.push_back(frame < kFrames / 2 ? 8000 : -8000);
    directory.Write("tone.wav", WaveFile::Of(tone, 22'050));
    const auto cyclesInASecond = [] {
        const auto stereo = MixFrames(44'100);
        int cycles = 0;
        for (std::size_t index = 2; index < stereo.size(); index += 2)
            cycles += stereo[index - 2] > 0 && stereo[index] <= 0;
        return cycles;
    };

    PSound& sound = Make("tone", kSoundDetached | kSoundPitched);
    sound.LoopAt();
    EXPECT_EQ(cyclesInASecond(), 441);
    sound.SetFrequency(5500);
    EXPECT_EQ(cyclesInASecond(), 110);
}

TEST_F(Sound, A2DVoiceTakesGainAndPanFromItsPlaceInTheView) {
    const std::tuple<float, Vec3, int, int> cases[] = {
        {400, {0, 0, 1}, 10'000, 10'000},
        {100, {0, 0, 500}, 2512, 2512},      // 12 dB down
        {1000, {2000, 0, 0}, 1000, 10'000},  // the far side 20 dB down
        {400, {-1000, 0, 0}, 5012, 1585},    // 6 dB down, and the far side 10 more
    };
    for (const auto& [minimumDistance, position, left, right] : cases) {
        PSound sound{"a", kSoundFixed, minimumDistance};
        sound.PlayAt(position);
        EXPECT_THAT(MixFrames(1), ElementsAre(left, right)) << minimumDistance;
    }
}

TEST_F(Sound, AnAliasFollowsItsOwnerAndOutlivesTheOriginal) {
    auto original = std::make_unique<PSound>("a", 0, 1000);
    PSound alias{"a"};
    original.reset();
    PFrame owner{&root};
    alias.Attach(&owner);
    alias.LoopAt();

    owner.Position() = {2000, 0, 0};
    PFrame::UpdateSubtree(root.FirstChild());
    EXPECT_THAT(MixFrames(1), ElementsAre(1000, 10'000));
}

TEST_F(Sound, A3DVoiceRollsOffAndStopsOutOfEarshot) {
    PSound& sound = Make("a", kSoundOnly3D, 100);
    sound.LoopAt({0, 0, 300});
    EXPECT_FALSE(sound.IsPlaying());

    device.SetVoiceCount(1, 0);
    sound.LoopAt({0, 0, 300});
    EXPECT_THAT(MixFrames(1), ElementsAre(5000, 5000));

    sound.Position().z = 4001;
    for (const bool stillPlays : {true, true, false}) {
        sound.Update(&root);
        EXPECT_EQ(sound.IsPlaying(), stillPlays);
    }
}

TEST_F(Sound, OnlyAStealableVoiceOfNoHigherPriorityIsTaken) {
    ASSERT_TRUE(Starts("a", 15) && Starts("b", 12 | kSoundStealable) && Starts("c", 8) &&
                Starts("d", 10 | kSoundStealable));
    EXPECT_FALSE(Starts("e", 9));
    EXPECT_TRUE(Starts("e", 13));
    EXPECT_TRUE(sounds[1].IsPlaying());
    EXPECT_FALSE(sounds[3].IsPlaying());

    host::SleepMilliseconds(1001);
    EXPECT_TRUE(Starts("e", 0));
}

TEST_F(Sound, DistanceLowersThePriorityOfARequest) {
    device.SetVoiceCount(0, 1);
    const std::tuple<float, std::uint32_t, int, bool> cases[] = {
        {2500, 9, 6, true},  {2500, 9, 7, false}, {3000, 9, 4, true},
        {3000, 9, 5, false}, {4100, 9, 0, false}, {3000, 9 | kSoundKeepsPriority, 9, true},
    };
    for (const auto& [distance, flags, holderPriority, starts] : cases) {
        ASSERT_TRUE(Starts("a", holderPriority | kSoundStealable));
        EXPECT_EQ(Starts("b", flags, {0, 0, distance}), starts) << distance << " against " << holderPriority;
        sounds.clear();
    }
}

TEST_F(Sound, FurtherInstancesWearDownThoseAlreadyPlaying) {
    device.SetVoiceCount(0, 1);
    Starts("a", 8 | kSoundStealable);
    EXPECT_FALSE(Starts("a", 7 | kSoundKeepsPriority));
    EXPECT_FALSE(Starts("a", 15 | SoundInstanceLimit(1)));
    EXPECT_EQ(device.Voices2D()[0].priority, 6);
}

TEST_F(Sound, VoicesAndSoundsMayGoInAnyOrder) {
    Starts("a", 0);
    host::SleepMilliseconds(1001);
    device.SetVoiceCount(-1, 100);
    EXPECT_TRUE(Starts("b", 0));

    ExecuteCommandLine("snd_off");
    EXPECT_THAT(MixFrames(1), ElementsAre(0, 0));
    sounds.clear();
    ExecuteCommandLine("snd_on");
    EXPECT_EQ(device.Voices2D()[0].sound, nullptr);

    device.SetListener(std::make_unique<PFrame>().get());
    EXPECT_TRUE(Starts("a", 0, {9000, 0, 0}));
}

// The console keeps its last sound, whose samples later sounds of that name would share: it plays a file of its own.
TEST_F(Sound, TheConsolePlaysOneSoundAtATime) {
    directory.Write("console.wav", directory.Read("a.wav"));
    for (const char* line : {"snd_stat", "snd_playl console", "snd_playl console", "snd_vol -2000", "snd_stat"})
        ExecuteCommandLine(line);
    EXPECT_THAT(MixFrames(1), ElementsAre(1000, 1000));
    for (const char* line : {"snd_stop", "snd_stat", "snd_resume"}) ExecuteCommandLine(line);
    host::SleepMilliseconds(3000);
    ExecuteCommandLine("snd_stat");
    EXPECT_EQ(console.Out(), "Playing.\nStopped.\nPlaying.\n");
}

TEST_F(Sound, FailuresLeaveSoundsThatStaySilent) {
    EXPECT_FALSE(Starts("gone", 0) || Starts("gone", 0));
    PSound{"never"}.PlayAt();
    EXPECT_EQ(console.Err(), "gone file not found.\nsound not already created, cant alias\n");

    console.Clear();
    const PSoundDevice broken{std::nullopt};
    EXPECT_EQ(console.Err(), "Cant create DirectSound object\n");
    ExecuteCommandLine("snd_on");
    EXPECT_FALSE(Starts("a", 0));
    EXPECT_EQ(console.Out(), "");
}

TEST_F(Sound, SamplesAreCutDownForLittleMemoryOrAPoorDevice) {
    directory.Write("wide.wav", WaveFile::Of({100, 1000, 300, 3000, 7, 7}, 8000, 2));
    const ScopedValue lowMemory{LowMemory, true};
    const auto halved = LoadSoundSamples("wide", device);
    EXPECT_EQ(halved->rate, 4000);
    EXPECT_THAT(halved->values, ElementsAre(200, 2000));

    PSoundDevice poor{host::AudioCapabilities{.hardwareVoices = 16, .takes16Bit = false, .takesStereo = false}};
    EXPECT_THAT(LoadSoundSamples("wide", poor)->values, ElementsAre((0 + 768 + 256 + 2816) / 4));
    EXPECT_EQ(poor.Voices2D().size(), 16);
}

}  // namespace
