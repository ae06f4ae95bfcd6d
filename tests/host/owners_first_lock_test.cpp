#include <gmock/gmock.h>

#include <chrono>
#include <ctime>
#include <future>
#include <thread>
#include <vector>

#include "host/net/owners_first_lock.h"

namespace host {
namespace {

using namespace std::chrono_literals;

std::chrono::nanoseconds ThreadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds{time.tv_sec} + std::chrono::nanoseconds{time.tv_nsec};
}

// One owner holds the lock for a while, and another waits for it meanwhile; the thread, which asks for it last, gets
// it last, and has used next to no time of the processor in waiting, however busy the machine.
TEST(OwnersFirstLocks, TheThreadSleepsUntilTheOwnersWhoWaitHaveHadTheLock) {
    constexpr auto kHeld = 500ms;
    OwnersFirstLock lock;
    std::vector<char> order;
    auto held = lock.ForOwner();

    std::promise<void> asking;
    std::jthread owner{[&] {
        asking.set_value();
        const auto taken = lock.ForOwner();
        order.push_back('o');
    }};
    asking.get_future().wait();
    std::this_thread::sleep_for(50ms);  // for it to wait, which it would almost always be doing by now

    std::future<std::chrono::nanoseconds> used = std::async(std::launch::async, [&] {
        const auto start = ThreadTime();
        const auto taken = lock.ForThread();
        order.push_back('t');
        return ThreadTime() - start;
    });
    std::this_thread::sleep_for(kHeld);
    held.unlock();

    EXPECT_LT(used.get(), kHeld / 20);
    owner.join();
    EXPECT_THAT(order, testing::ElementsAre('o', 't'));
}

}  // namespace
}  // namespace host
