#include <gtest/gtest.h>

#include "core/files/search_path.h"
#include "host/system/system.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "support/console_capture.h"

namespace {

// Lamps and teleports pick pictures by number, and the nuke's ring hurts only as long as its flames last.
TEST(GeneratedSequences, AreAsLongAsTheGameTakesThemToBe) {
    AddSearchPath(String{host::ProgramDirectory() + "/Effects.pak"});
    const ConsoleCapture console;
    const std::tuple<const char*, int, int> needs[] = {
        {"flare_s", 11, 0},  {"flagr_s", 11, 0},  {"pflare_s", 11, 0},
        {"pflabl_s", 11, 0}, {"fumpla_s", 31, 0}, {"firwal_s", 1, 16384},
    };
    for (const auto& [name, leastPictures, leastTicks] : needs) {
        const Ref<PBtmSeq> sequence = FindBitmapSequence(name);
        ASSERT_TRUE(sequence) << name;
        const int shown = sequence->exposures.Count() - 1;
        int ticks = 0;
        for (int i = 0; i < shown; ++i) ticks += sequence->exposures[i].time;
        EXPECT_GE(shown, leastPictures) << name;
        EXPECT_GE(ticks, leastTicks) << name;
    }
    EXPECT_EQ(console.Err(), "");
}

}  // namespace
