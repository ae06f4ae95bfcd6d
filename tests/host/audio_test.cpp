#include <gmock/gmock.h>

#include "host/audio/mixer.h"
#include "support/mixer_output.h"

using host::Channel;
using testing::ElementsAre;

namespace {

std::shared_ptr<host::Samples> SamplesOf(std::vector<std::int16_t> values, int rate = 44'100, int channels = 1) {
    return std::make_shared<host::Samples>(host::Samples{rate, channels, std::move(values)});
}

TEST(Mixer, InterpolatesSlowSamplesAndEndsWithThem) {
    Channel channel{SamplesOf({0, 800, 400, -800}, 22'050, 2)};
    channel.Play(false);
    EXPECT_THAT(MixFrames(5), ElementsAre(0, 400, 100, 0, 200, -400, 200, -400, 0, 0));
    EXPECT_FALSE(channel.IsPlaying());
}

TEST(Mixer, StoppingKeepsThePositionAndALoopWrapsRound) {
    Channel channel{SamplesOf({2, 4, 6})};
    channel.Play(true);
    MixFrames(2);
    channel.Stop();
    EXPECT_THAT(MixFrames(1), ElementsAre(0, 0));
    channel.Play(true);
    EXPECT_THAT(MixFrames(3), ElementsAre(3, 3, 1, 1, 2, 2));
}

TEST(Mixer, ManyLoudChannelsNeverWrapRound) {
    std::vector<std::unique_ptr<Channel>> channels;
    for (int count = 0; count < 12; ++count) {
        channels.push_back(std::make_unique<Channel>(SamplesOf({32767, -32768}, 44'100, 2)));
        channels.back()->Play(true);
    }
    EXPECT_THAT(MixFrames(1), ElementsAre(testing::Gt(32000), testing::Lt(-32000)));
}

TEST(Mixer, EmptySamplesNeverPlay) {
    Channel channel{SamplesOf({})};
    channel.Seek(5);
    channel.Play(true);
    EXPECT_THAT(MixFrames(1), ElementsAre(0, 0));
    EXPECT_FALSE(channel.IsPlaying());
}

}  // namespace
