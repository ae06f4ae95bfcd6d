#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "host/system/work_crew.h"

namespace host {
namespace {

TEST(WorkCrew, RunsEveryPartOnceWhateverTheCrewAndTheJob) {
    for (const int helpers : {0, 1, 3}) {
        WorkCrew crew{helpers};
        for (const int count : {0, 1, 2, 5, 64}) {
            // Some jobs come roused, some not; helpers may still be watching for the one before.
            for (int round = 0; round < 50; ++round) {
                if (round % 3 == 0) crew.Rouse();
                std::vector<std::atomic<int>> calls(count);
                auto part = [&](int index) { ++calls[index]; };
                crew.Share(count, part);
                for (int index = 0; index < count; ++index) {
                    ASSERT_EQ(calls[index], 1) << helpers << " helpers, part " << index << " of " << count;
                }
            }
        }
    }
}

TEST(WorkCrew, RunsMorePartsThanItsTicketCountsOnTheCaller) {
    WorkCrew crew{2};
    const int count = WorkCrew::kMostParts + 1;
    std::vector<int> calls(count);  // only the caller may touch it
    const std::thread::id caller = std::this_thread::get_id();
    bool allOnCaller = true;
    auto part = [&](int index) {
        ++calls[index];
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
    };
    crew.Share(count, part);
    EXPECT_TRUE(allOnCaller);
    EXPECT_EQ(std::ranges::count(calls, 1), count);
}

TEST(WorkCrew, HelpersTakeOnPartsWhileTheCallerIsBusy) {
    WorkCrew crew{2};
    std::atomic<int> started = 0;
    std::vector<std::thread::id> runners(3);
    // Each part waits, for a while, for all three to have started, which only three threads at once bring about.
    auto part = [&](int index) {
        runners[index] = std::this_thread::get_id();
        ++started;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{10};
        while (started < 3 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    };
    crew.Share(3, part);
    EXPECT_EQ(std::set(runners.begin(), runners.end()).size(), 3u);
}

TEST(WorkCrew, StopsWhileItsHelpersAreWatchingForAJob) {
    WorkCrew crew{2};
    crew.Rouse();
}

}  // namespace
}  // namespace host
