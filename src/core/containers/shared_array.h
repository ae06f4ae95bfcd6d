#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

#include "core/containers/array.h"

// An array whose copies share their items until one of them is changed. Reading never copies.
template <class T>
class PSharedArray {
public:
    using value_type = T;

    constexpr PSharedArray() = default;
    PSharedArray(std::initializer_list<T> items) : items_(std::make_shared<PArray<T>>(items)) {}

    int Count() const { return items_ ? items_->Count() : 0; }
    bool IsEmpty() const { return Count() == 0; }
    const T& operator[](int index) const { return (*items_)[index]; }
    const T* begin() const { return items_ ? items_->begin() : nullptr; }
    const T* end() const { return begin() + Count(); }

    void SetSize(int count) { count == 0 ? Release() : Own().SetSize(count); }
    void SetAt(int index, T item) { Own()[index] = std::move(item); }
    void Add(T item) { Own().Add(std::move(item)); }
    void RemoveAt(int position, int count = 1) { Own().RemoveAt(position, count); }
    void Release() { items_.reset(); }

    // The items for changing in place, made private to this holder first.
    std::span<T> Edit() { return Own(); }

private:
    PArray<T>& Own() {
        if (!items_) items_ = std::make_shared<PArray<T>>();
        if (items_.use_count() > 1) items_ = std::make_shared<PArray<T>>(*items_);
        return *items_;
    }

    std::shared_ptr<PArray<T>> items_;
};
