#pragma once

#include <algorithm>
#include <utility>

#include "core/containers/array.h"

// A table of items, stored row by row.
template <class T>
class PGrid {
public:
    using value_type = T;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int column, int row) const { return column >= 0 && column < width_ && row >= 0 && row < height_; }

    T& At(int column, int row) { return items_[row * width_ + column]; }
    const T& At(int column, int row) const { return items_[row * width_ + column]; }
    T* begin() { return items_.begin(); }
    T* end() { return items_.end(); }
    const T* begin() const { return items_.begin(); }
    const T* end() const { return items_.end(); }

    // Items that still fit keep their column and row; new ones are value-initialised.
    void SetDimensions(int width, int height) {
        PArray<T> resized(width * height);
        for (int row = 0; row < std::min(height, height_); ++row) {
            for (int column = 0; column < std::min(width, width_); ++column) {
                resized[row * width + column] = std::move(At(column, row));
            }
        }
        items_ = std::move(resized);
        width_ = width;
        height_ = height;
    }

private:
    PArray<T> items_;
    int width_ = 0;
    int height_ = 0;
};
