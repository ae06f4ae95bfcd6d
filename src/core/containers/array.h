#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

// An array that grows in small steps, so that the many long-lived arrays of the engine carry little slack. New items
// are value-initialised. Growing moves the items.
template <class T>
class PArray {
public:
    using value_type = T;

    PArray() = default;
    explicit PArray(int count) { SetSize(count); }
    PArray(std::initializer_list<T> items) : items_(items) {}

    int Count() const { return static_cast<int>(items_.size()); }
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    bool IsEmpty() const { return items_.empty(); }
    bool HasIndex(int index) const { return index >= 0 && index < Count(); }

    T& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    T* begin() { return items_.data(); }
    T* end() { return begin() + Count(); }
    const T* begin() const { return items_.data(); }
    const T* end() const { return begin() + Count(); }

    // With a step of 0 the array grows by an eighth of its count, at least 4 and at most 1024.
    void SetGrowStep(int step) { growStep_ = step; }

    // A count of 0 frees the storage.
    void SetSize(int count) {
        if (count == 0) items_ = std::vector<T>{};
        MakeRoom(count);
        items_.resize(static_cast<std::size_t>(count));
    }

    T& Add(T item) {
        MakeRoom(Count() + 1);
        return items_.emplace_back(std::move(item));
    }

    // Inserts new items; a position past the end first fills the gap.
    void InsertAt(int position, int count = 1) {
        const int oldEnd = std::max(position, Count());
        SetSize(oldEnd + count);
        std::rotate(begin() + position, begin() + oldEnd, end());
    }

    void RemoveAt(int position, int count = 1) {
        items_.erase(items_.begin() + position, items_.begin() + position + count);
    }

private:
    void MakeRoom(int count) {
        if (count <= Capacity()) return;
        const int step = growStep_ != 0 ? growStep_ : std::clamp(Count() / 8, 4, 1024);
        items_.reserve(static_cast<std::size_t>(Capacity() == 0 ? count : std::max(count, Capacity() + step)));
    }

    std::vector<T> items_;
    int growStep_ = 0;
};
