#pragma once

#include <vector>

// The last few values of something, and their mean.
template <class T>
class FilterBuffer {
public:
    FilterBuffer(int size, const T& value) { Reset(size, value); }

    const T& Newest() const { return entries_[newest_]; }
    T Mean() const { return sum_ / static_cast<float>(entries_.size()); }

    void Push(const T& value) {
        newest_ = (newest_ + 1) % entries_.size();
        sum_ += value - entries_[newest_];
        entries_[newest_] = value;
    }

    // Every entry becomes the present mean. The size is at least 1.
    void SetSize(int size) { Reset(size, Mean()); }

private:
    void Reset(int size, const T& value) {
        entries_.assign(static_cast<std::size_t>(size), value);
        sum_ = value * static_cast<float>(size);
        newest_ = 0;
    }

    std::vector<T> entries_;
    T sum_{};
    std::size_t newest_ = 0;
};
