#include "datagen/frame/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace datagen {

void ParallelFor(int count, const std::function<void(int)>& job) {
    thread_local bool insideJob = false;
    std::atomic<int> next = 0;
    const auto work = [&] {
        const bool wasInside = std::exchange(insideJob, true);
        for (int i = next++; i < count; i = next++) job(i);
        insideJob = wasInside;
    };

    const int threads = insideJob ? 1 : std::min<int>(count, std::thread::hardware_concurrency());
    std::vector<std::jthread> others;
    for (int i = 1; i < threads; ++i) others.emplace_back(work);
    work();
}

}  // namespace datagen
