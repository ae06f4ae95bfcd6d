#include <gmock/gmock.h>

#include "host/clock/clock.h"
#include "platform/cd_audio.h"
#include "platform/wave.h"
#include "support/mixer_output.h"
#include "support/temp_directory.h"
#include "support/wave_file.h"

using testing::ElementsAre;

namespace {

const ByteBuffer kThreeBytes{0, 128, 255};

ByteBuffer SmallWave() {
    return WaveFile{}.Chunk("LIST", kThreeBytes).Format(8000, 1, 8).Chunk("data", kThreeBytes).Bytes();
}

TEST(Wave, SkipsUnknownChunksAndWidensSamples) {
    const Wave wave = ParseWave(SmallWave());
    EXPECT_EQ(wave.error, "");
    EXPECT_EQ(wave.samples.rate, 8000);
    EXPECT_THAT(wave.samples.values, ElementsAre(-32768, 0, 32512));
}

TEST(Wave, SaysWhatIsWrong) {
    const auto withData = [](WaveFile file) { return file.Chunk("data", kThreeBytes).Bytes(); };
    const std::pair<ByteBuffer, std::string_view> cases[] = {
        {{}, " is not a RIFF file."},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, " is not a WAVE file."},
        {withData({}), " have no good chunks."},
        {withData(WaveFile{}.Chunk("fmt ", kThreeBytes)), " have no good chunks."},
        {withData(WaveFile{}.Format(8000, 0, 8)), " have no good chunks."},
        {withData(WaveFile{}.Format(8000, 1, 8, 2)), " is not of PCM format."},
        {withData(WaveFile{}.Format(8000, 1, 24)), " is not of PCM format."},
        {withData(WaveFile{}.Format(0, 1, 8)), " have not apropriate sampling rate."},
    };
    for (const auto& [bytes, error] : cases) EXPECT_EQ(ParseWave(bytes).error, error);
}

TEST(Wave, ACutOffFileIsRefusedAndADamagedOneStaysInBounds) {
    const ByteBuffer whole = SmallWave();
    for (std::size_t index = 0; index + 1 < whole.size(); ++index) {
        EXPECT_NE(ParseWave(ByteSpan{whole}.first(index)).error, "") << index;
        ByteBuffer damaged = whole;
        damaged[index] = 0xFF;
        EXPECT_LE(ParseWave(damaged).samples.values.size(), kThreeBytes.size()) << index;
    }
}

// Track n is a steady level of n, so the mixer's output tells which one is playing. The disc is made of this
// directory's files, and taken out with them as the program does when it ends.
struct Music : testing::Test {
    Music() {
        setenv("SKORV_DIR", directory.Path().c_str(), 1);
        for (std::int16_t track = 1; track <= 4; ++track) {
            directory.Write(Format("music/track%d.wav", track),
                            WaveFile::Of(std::vector<std::int16_t>(50, 2 * track), 100));
        }
    }
    ~Music() override { CdAudio.Close(); }

    int TrackAfter(int milliseconds) {
        for (int passed = 0; passed < milliseconds; passed += 10) {
            host::SleepMilliseconds(10);
            CdAudio.RunTimers();
        }
        return MixFrames(1)[0];
    }

    TempDirectory directory;
    CdPlaylist list{{{{1}, {{1, 0, 5}}}, {{2, 8, 20}, {{2, 8, 25}}}, {{3}, {{3, 0, 5}}}}};
    CdPlaylist other{{{{4}, {{4, 1}}}}};
};

TEST_F(Music, SectionsEndHalfASecondEarlyAndGoRound) {
    ASSERT_TRUE(CdAudio.PlayList(list, 0));
    EXPECT_EQ(TrackAfter(4400), 1);
    EXPECT_EQ(TrackAfter(200), 2);
    EXPECT_EQ(TrackAfter(4500), 3);
    EXPECT_EQ(TrackAfter(4500), 1);
    CdAudio.Stop();
    EXPECT_EQ(TrackAfter(5000), 0);
}

TEST_F(Music, FlagsChooseTheFirstSection) {
    const std::tuple<unsigned, int, std::optional<int>, int> cases[] = {
        {kCdSkip, 2, {}, 3},    {kCdSkip, 3, {}, 1},    {kCdNearest, 19 * 60'000, {}, 2},   {kCdContinue, 0, {}, 1},
        {kCdContinue, 0, 0, 2}, {kCdContinue, 0, 2, 0}, {kCdContinue | kCdRepeat, 0, 2, 1},
    };
    for (const auto& [flags, where, bookmark, track] : cases) {
        CdAudio.Stop();
        list.bookmark = bookmark;
        CdAudio.PlayList(list, flags, where);
        EXPECT_EQ(TrackAfter(0), track) << flags << " " << where;
    }
}

TEST_F(Music, AListThatWasReplacedSkipsASectionWhenItIsContinued) {
    CdAudio.PlayList(list, 0);
    CdAudio.PlayList(other, 0);
    CdAudio.PlayList(list, kCdContinue);
    EXPECT_EQ(TrackAfter(0), 3);
}

TEST_F(Music, VolumeActsAtOnceAndIsClamped) {
    CdAudio.PlayList(other, 0);
    CdAudio.SetVolume(0.5f);
    EXPECT_EQ(TrackAfter(0), 2);
    CdAudio.SetVolume(1.5f);
    EXPECT_EQ(CdAudio.GetVolume(), 1);
}

TEST_F(Music, WithoutFilesThereIsNoDisc) {
    std::filesystem::remove_all("music");
    EXPECT_FALSE(CdAudio.PlayList(list, 0));
}

}  // namespace
