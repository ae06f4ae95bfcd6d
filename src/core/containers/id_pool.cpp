#include "core/containers/id_pool.h"

#include <numeric>

#include "core/console/streams.h"

PIdPool::PIdPool(int size) : ring_(static_cast<std::size_t>(size)) { std::iota(ring_.begin(), ring_.end(), 0); }

int PIdPool::Get() {
    if (IsExhausted()) {
        ConsoleErr << "No more free ID.\n";
        return kNoId;
    }
    const int id = ring_[getIndex_];
    getIndex_ = After(getIndex_);
    return id;
}

void PIdPool::Release(int id) {
    if (releaseIndex_ == getIndex_) {
        ConsoleErr << "More ID release than ID get.\n";
        return;
    }
    ring_[releaseIndex_] = id;
    releaseIndex_ = After(releaseIndex_);
}
