#include "host/system/work_crew.h"

#include <sched.h>

#include <algorithm>

namespace host {

namespace {

// Longer than any job takes to follow its rousing, or its last part to end.
constexpr std::chrono::milliseconds kWatch{2};

// Keeps the thread awake, but yielding to any other, until the condition holds or the watch is over.
void WatchUntil(auto condition) {
    const auto end = std::chrono::steady_clock::now() + kWatch;
    while (!condition() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
}

// The ticket's fields, from the top: the job's number, the count of parts, the next part.
constexpr int kNumberShift = 32;
constexpr int kCountShift = 16;
constexpr std::uint64_t kPartMask = WorkCrew::kMostParts;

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
    if (count > kMostParts) {
        for (int index = 0; index < count; ++index) job.call(job.context, index);
        return;
    }
    if (count <= 0) return;
    NoteReturn();
    job_ = job;
    unfinished_.store(count, std::memory_order_relaxed);
    {
        const std::lock_guard lock{mutex_};
        const std::uint32_t number = jobsPosted_.load(std::memory_order_relaxed) + 1;
        ticket_.store(std::uint64_t{number} << kNumberShift | std::uint64_t(count) << kCountShift,
                      std::memory_order_release);
        jobsPosted_.store(number, std::memory_order_relaxed);
    }
    if (count > 1) workArrived_.notify_all();
    RunParts();

    // What is left is a part or two, short enough to wait for awake: waking up again can take as long.
    WatchUntil([this] { return unfinished_.load(std::memory_order_acquire) == 0; });
    std::unique_lock lock{mutex_};
    jobFinished_.wait(lock, [this] { return unfinished_.load(std::memory_order_acquire) == 0; });
    lastJobEnd_ = std::chrono::steady_clock::now();
}

void WorkCrew::NoteReturn() {
    jobsComeClose_.store(std::chrono::steady_clock::now() - lastJobEnd_ < kWatch, std::memory_order_relaxed);
}

void WorkCrew::RunParts() {
    std::uint64_t ticket = ticket_.load(std::memory_order_acquire);
    while ((ticket & kPartMask) < (ticket >> kCountShift & kPartMask)) {
        if (!ticket_.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel)) continue;
        const Job job = job_;
        job.call(job.context, static_cast<int>(ticket & kPartMask));
        if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            const std::lock_guard lock{mutex_};
            jobFinished_.notify_one();
        }
        ticket = ticket_.load(std::memory_order_acquire);
    }
}

void WorkCrew::Help() {
    // As they were when the crew was made, since a helper may start after the first job has come.
    unsigned rousingsSeen = 0;
    std::uint32_t jobsSeen = 0;
    std::unique_lock lock{mutex_};
    while (true) {
        workArrived_.wait(lock, [&] { return stopping_ || jobsPosted_ != jobsSeen || rousings_ != rousingsSeen; });
        if (stopping_) return;
        const bool roused = rousings_ != rousingsSeen;
        const std::uint32_t jobsBefore = jobsBeforeRousing_;
        rousingsSeen = rousings_;
        lock.unlock();
        if (roused) WatchUntil([&] { return jobsPosted_.load(std::memory_order_relaxed) != jobsBefore; });
        jobsSeen = jobsPosted_.load(std::memory_order_relaxed);
        RunParts();
        if (jobsComeClose_.load(std::memory_order_relaxed)) {
            WatchUntil(
                [&] { return jobsPosted_.load(std::memory_order_relaxed) != jobsSeen || rousings_ != rousingsSeen; });
        }
        lock.lock();
    }
}

WorkCrew& FrameCrew() {
    constexpr int kMostHelpers = 4;
    static WorkCrew crew{std::clamp(UsableProcessors() - 1, 0, kMostHelpers)};
    return crew;
}

}  // namespace host
