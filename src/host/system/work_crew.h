// The processor's other cores, as helpers that take on parts of one job at a time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class WorkCrew {
public:
    // With no helpers, the calling thread runs every part itself.
    explicit WorkCrew(int helpers);
    ~WorkCrew();
    WorkCrew(const WorkCrew&) = delete;
    WorkCrew& operator=(const WorkCrew&) = delete;

    // A sleeping thread can take a good part of a frame's drawing to wake. Called some time before `Share`, this wakes
    // the helpers, which then watch for the job for a short while instead of sleeping.
    void Rouse();

    // Calls `part(index)` once for every index from 0 to below `count`, on the calling thread and on whichever helpers
    // are free, and returns when all calls have returned. Parts are handed out in order, one at a time, so a helper
    // that the system keeps waiting holds up at most the part it has. A part must not throw or share work itself.
    template <class Part>
    void Share(int count, Part& part) {
        ShareCalls(count, {&part, [](void* context, int index) { (*static_cast<Part*>(context))(index); }});
    }

    int Helpers() const { return static_cast<int>(helpers_.size()); }

private:
    struct Job {
        void* context = nullptr;
        void (*call)(void* context, int index) = nullptr;
    };

    void ShareCalls(int count, Job job);
    // With the lock held; runs parts until none is left to hand out.
    void RunParts(std::unique_lock<std::mutex>& lock);
    void Help();

    std::mutex mutex_;
    std::condition_variable workArrived_;
    std::condition_variable jobFinished_;
    Job job_;
    int count_ = 0;
    int next_ = 0;  // the first part not yet handed out
    unsigned rousings_ = 0;
    unsigned jobsBeforeRousing_ = 0;
    bool stopping_ = false;
    // Also read without the lock, by threads that watch.
    std::atomic<int> unfinished_ = 0;  // parts handed out or not whose calls have not returned
    std::atomic<unsigned> jobsPosted_ = 0;
    std::vector<std::thread> helpers_;
};

// The crew for the drawing of a frame: a helper on each core besides the caller's, up to a few.
WorkCrew& FrameCrew();

}  // namespace host
