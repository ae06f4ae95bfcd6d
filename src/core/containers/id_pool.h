#pragma once

#include <array>
#include <vector>

// Hands out the ids 0 to size - 1, the longest unused first. At most size - 1 are out at once.
class PIdPool {
public:
    static constexpr int kNoId = -1;

    explicit PIdPool(int size);

    bool IsExhausted() const { return After(getIndex_) == releaseIndex_; }

    // Both say so on the error stream when they cannot; Get then gives kNoId.
    int Get();
    void Release(int id);

private:
    std::size_t After(std::size_t index) const { return (index + 1) % ring_.size(); }

    std::vector<int> ring_;
    std::size_t getIndex_ = 0;
    std::size_t releaseIndex_ = 0;
};

// Gives objects small numbers by which they can be looked up. A freed handle is reused as late as possible.
template <class T>
class PHandleTable {
public:
    static constexpr int kNoHandle = 0;
    static constexpr int kSize = 1024;

    constexpr PHandleTable() {
        for (int i = 0; i < kHandles; ++i) ring_[i] = i + 1;
    }

    // kNoHandle when all are in use.
    int Alloc(T& object) {
        if (used_ == kHandles) return kNoHandle;
        const int handle = ring_[(releaseIndex_ + used_++) % kHandles];
        objects_[handle] = &object;
        return handle;
    }

    void Free(int handle) {
        if (!Find(handle)) return;
        objects_[handle] = nullptr;
        ring_[releaseIndex_] = handle;
        releaseIndex_ = (releaseIndex_ + 1) % kHandles;
        --used_;
    }

    T* Find(int handle) const { return handle > kNoHandle && handle < kSize ? objects_[handle] : nullptr; }
    int Count() const { return used_; }

private:
    static constexpr int kHandles = kSize - 1;

    std::array<int, kHandles> ring_{};
    std::array<T*, kSize> objects_{};
    int releaseIndex_ = 0;
    int used_ = 0;
};
