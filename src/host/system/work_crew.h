// The processor's other cores, as helpers that take on parts of one job at a time.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class WorkCrew {
public:
    static constexpr int kMostParts = 0xFFFF;

    // With no helpers, the calling thread runs every part itself.
    explicit WorkCrew(int helpers);
    ~WorkCrew();
    WorkCrew(const WorkCrew&) = delete;
    WorkCrew& operator=(const WorkCrew&) = delete;

    // A sleeping thread can take a good part of a frame's drawing to wake. Called some time before `Share`, this wakes
    // the helpers, which then watch for the job for a short while instead of sleeping. Helpers that are watching
    // already, because the jobs come in close succession, need no waking.
    void Rouse();

    // Calls `part(index)` once for every index from 0 to below `count`, on the calling thread and on whichever helpers
    // are free, and returns when all calls have returned. Parts are handed out in order, one at a time, so a helper
    // that the system keeps waiting holds up at most the part it has. More than `kMostParts` parts are all run by the
    // caller. A part must not throw or share work itself.
    template <class Part>
    void Share(int count, Part& part) {
        ShareCalls(count, {&part, [](void* context, int index) { (*static_cast<Part*>(context))(index); }});
    }

private:
    struct Job {
        void* context = nullptr;
        void (*call)(void* context, int index) = nullptr;
    };

    void ShareCalls(int count, Job job);
    // Notes whether the caller has come back within a watch of its last job.
    void NoteReturn();
    // Claims parts of the job in hand, and runs them, until none is left.
    void RunParts();
    void Help();

    // Parts are claimed from the ticket without a lock, which would put threads to sleep. It holds the job's number,
    // its count of parts and the next part to claim: a thread that read it for one job cannot claim a part of another.
    std::atomic<std::uint64_t> ticket_ = 0;
    std::atomic<int> unfinished_ = 0;  // parts claimed or not whose calls have not returned
    Job job_;                          // written only while no part is running, and then published by the ticket

    // For the helpers' sleep.
    std::mutex mutex_;
    std::condition_variable workArrived_;
    std::condition_variable jobFinished_;
    std::atomic<std::uint32_t> jobsPosted_ = 0;  // also watched without the lock, like `rousings_`
    std::uint32_t jobsBeforeRousing_ = 0;
    std::atomic<unsigned> rousings_ = 0;
    bool stopping_ = false;

    // When the caller comes back that soon, as it does when frames follow one another at once, the helpers watch for
    // the next rousing or job after each job as well: waking them would hold up the job, and the call that wakes them
    // would hold up the caller.
    std::chrono::steady_clock::time_point lastJobEnd_;
    std::atomic<bool> jobsComeClose_ = false;

    std::vector<std::thread> helpers_;
};

// The crew for the drawing of a frame: a helper on each core besides the caller's, up to a few.
WorkCrew& FrameCrew();

}  // namespace host
