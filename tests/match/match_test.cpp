#include <gmock/gmock.h>

#include <algorithm>
#include <list>

#include "core/clock.h"
#include "core/console/command.h"
#include "core/scoped_value.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "match/remote_object.h"
#include "match/sound_bank.h"
#include "sound/sound.h"
#include "sound/sound_device.h"
#include "support/console_capture.h"
#include "support/recorded_wire.h"
#include "support/temp_directory.h"
#include "support/wave_file.h"

namespace {

TEST(Pause, GivesBackTheTicksThatPassedDuringIt) {
    TickCount = 100;
    PauseGameClock(true);
    TickCount = 500;
    PauseGameClock(true);
    PauseGameClock(false);
    EXPECT_EQ(TickCount, 100);
}

TEST(RemoteObjects, TheMaskHasOneWordMoreThanItsFullOnes) {
    RecordedWire wire;
    // The bits beyond the last object keep what they last held, so the second word is cleared before its objects go.
    std::list<RemoteObject> objects(64);
    std::ranges::for_each(std::next(objects.begin(), 32), objects.end(),
                          [](RemoteObject& gone) { gone.SetPresent(false); });
    objects.resize(32);
    objects.front().SetPresent(false);
    RemoteObject::SendMask(5);
    EXPECT_THAT(wire.Take(), testing::ElementsAre(testing::FieldsAre(
                                 5, MessageType::kRemoteObjectMask, ByteWriter{}.UInt32(0xFFFFFFFE).UInt32(0).Data())));

    // The last object moves into the first one's place, but its bit does not.
    objects.pop_front();
    EXPECT_FALSE(objects.back().IsPresent());
}

TEST(RemoteObjects, AClientTakesTheWholeWordsThatItsServerSends) {
    const std::list<RemoteObject> objects(40);
    const ByteBuffer mask(7);
    const ScopedValue client{NetState, NetRole::kClient};
    const ScopedValue server{ServerPlayerId, 3};

    RecordedWire::Deliver(MessageType::kRemoteObjectMask, mask, 4);
    EXPECT_TRUE(objects.front().IsPresent());
    RecordedWire::Deliver(MessageType::kRemoteObjectMask, mask, 3);
    EXPECT_FALSE(objects.front().IsPresent());
    EXPECT_TRUE(objects.back().IsPresent());
}

TEST(RemoteObjects, OneTooManyIsReportedAndKeepsItsBitToItself) {
    const ConsoleCapture console;
    std::list<RemoteObject> objects(257);
    EXPECT_EQ(console.Err(), "Too many remote objects defined.\n");
    objects.back().SetPresent(false);
    EXPECT_EQ(std::ranges::count_if(objects, &RemoteObject::IsPresent), 256);
    objects.pop_back();
    EXPECT_EQ(RemoteObject::Count(), 256);
}

TEST(SoundBank, HasANodeForEverySoundAndVoicesByDetailLevel) {
    const ConsoleCapture console;
    const TempDirectory directory;
    directory.Write("argaim.wav", WaveFile::Of(std::vector<std::int16_t>(4000, 1000), 22050));
    PlaySound(SoundId::kLaserOnTower);

    LoadSoundBank(1);
    for (int id = 0; id <= static_cast<int>(SoundId::kYouLose); ++id) EXPECT_NE(BankSound(SoundId{id}), nullptr) << id;
    EXPECT_EQ(CurrentSoundDevice->Voices2D().size(), 8u);
    PlaySound(SoundId::kLaserOnTower);
    EXPECT_TRUE(BankSound(SoundId::kLaserOnTower)->IsPlaying());
    EXPECT_FALSE(BankSound(SoundId::kGatlingOnTower)->IsPlaying());

    LoadSoundBank(2);
    EXPECT_EQ(CurrentSoundDevice->Voices2D().size(), 12u);
    ExecuteCommandLine("snd_voices 0 3");
    EXPECT_EQ(CurrentSoundDevice->Voices2D().size(), 3u);

    FreeSoundBank();
    EXPECT_EQ(CurrentSoundDevice, nullptr);
}

}  // namespace
