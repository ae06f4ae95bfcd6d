// The lock between a thread that serves connections and the owners of what it serves. The thread takes it only while
// no owner waits for it: it would otherwise take it back each time before a waiting owner woke, and a flood would hold
// the owners up for seconds. It sleeps while it stands back.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace host {

class OwnersFirstLock {
public:
    std::unique_lock<std::mutex> ForOwner() {
        // However taking the lock ends, the owner no longer waits, or the thread would stand back for good.
        struct Waiting {
            explicit Waiting(OwnersFirstLock& lock) : lock{lock} { ++lock.ownersWaiting_; }
            Waiting(const Waiting&) = delete;
            Waiting& operator=(const Waiting&) = delete;
            ~Waiting() {
                --lock.ownersWaiting_;
                lock.ownerTookIt_.notify_all();
            }
            OwnersFirstLock& lock;
        } waiting{*this};
        return std::unique_lock{mutex_};
    }

    std::unique_lock<std::mutex> ForThread() {
        std::unique_lock lock{mutex_};
        ownerTookIt_.wait(lock, [this] { return ownersWaiting_ == 0; });
        return lock;
    }

private:
    std::mutex mutex_;
    std::condition_variable ownerTookIt_;
    std::atomic<int> ownersWaiting_ = 0;  // counted before they take the lock
};

}  // namespace host
