#include "host/system/work_crew.h"

#include <sched.h>

#include <algorithm>
#include <chrono>

namespace host {

namespace {

// Longer than any job takes to follow its rousing, or its last part to end.
constexpr std::chrono::milliseconds kWatch{2};

// Keeps the thread awake, but yielding to any other, until the condition holds or the watch is over.
void WatchUntil(auto condition) {
    const auto end = std::chrono::steady_clock::now() + kWatch;
    while (!condition() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
}

// The processors that this process may run on, which can be fewer than the machine has.
int UsableProcessors() {
    cpu_set_t processors;
    if (sched_getaffinity(0, sizeof processors, &processors) == 0) return CPU_COUNT(&processors);
    return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

WorkCrew::WorkCrew(int helpers) {
    for (int index = 0; index < helpers; ++index) helpers_.emplace_back([this] { Help(); });
}

WorkCrew::~WorkCrew() {
    {
        const std::lock_guard lock{mutex_};
        stopping_ = true;
    }
    workArrived_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

void WorkCrew::Rouse() {
    if (helpers_.empty()) return;
    {
        const std::lock_guard lock{mutex_};
        ++rousings_;
        jobsBeforeRousing_ = jobsPosted_.load(std::memory_order_relaxed);
    }
    workArrived_.notify_all();
}

void WorkCrew::ShareCalls(int count, Job job) {
    if (count <= 0) return;
    std::unique_lock lock{mutex_};
    job_ = job;
    count_ = count;
    next_ = 0;
    unfinished_.store(count, std::memory_order_relaxed);
    jobsPosted_.fetch_add(1, std::memory_order_relaxed);
    if (count > 1) workArrived_.notify_all();
    RunParts(lock);

    // What is left is a part or two, short enough to wait for awake: waking up again can take as long.
    lock.unlock();
    WatchUntil([this] { return unfinished_.load(std::memory_order_acquire) == 0; });
    lock.lock();
    jobFinished_.wait(lock, [this] { return unfinished_.load(std::memory_order_acquire) == 0; });
    job_ = {};
}

void WorkCrew::RunParts(std::unique_lock<std::mutex>& lock) {
    while (next_ < count_) {
        const Job job = job_;
        const int index = next_++;
        lock.unlock();
        job.call(job.context, index);
        const bool last = unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1;
        lock.lock();
        if (last) jobFinished_.notify_one();
    }
}

void WorkCrew::Help() {
    std::unique_lock lock{mutex_};
    unsigned rousingsSeen = rousings_;
    while (true) {
        workArrived_.wait(lock, [&] { return stopping_ || next_ < count_ || rousings_ != rousingsSeen; });
        if (stopping_) return;
        if (next_ < count_) {
            RunParts(lock);
        } else {
            rousingsSeen = rousings_;
            const unsigned jobsSeen = jobsBeforeRousing_;
            lock.unlock();
            WatchUntil([&] { return jobsPosted_.load(std::memory_order_relaxed) != jobsSeen; });
            lock.lock();
        }
    }
}

WorkCrew& FrameCrew() {
    constexpr int kMostHelpers = 4;
    static WorkCrew crew{std::clamp(UsableProcessors() - 1, 0, kMostHelpers)};
    return crew;
}

}  // namespace host
