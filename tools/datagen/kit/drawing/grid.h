#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "datagen/kit/colour/rgba.h"
#include "datagen/kit/drawing/point.h"

namespace datagen {

// A rectangle of values, row by row from the top: colours, palette indices, heights.
template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T value = {}) : width_(width), height_(height), values_(width * height, value) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<const T> Values() const { return values_; }
    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    T& At(int x, int y) { return values_[y * width_ + x]; }
    const T& At(int x, int y) const { return values_[y * width_ + x]; }

    // Beyond an edge, the value at that edge.
    const T& Nearest(int x, int y) const { return At(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)); }

    // Blends the four values round `p`; each lies at the centre of its square.
    T Sample(Point p) const {
        const int x = static_cast<int>(std::floor(p.x - 0.5f)), y = static_cast<int>(std::floor(p.y - 0.5f));
        const float across = p.x - 0.5f - x, down = p.y - 0.5f - y;
        return Mix(Mix(Nearest(x, y), Nearest(x + 1, y), across), Mix(Nearest(x, y + 1), Nearest(x + 1, y + 1), across),
                   down);
    }

    // Sets every value to valueAt(x, y).
    template <class Function>
    void Generate(Function valueAt) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) At(x, y) = valueAt(x, y);
        }
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<T> values_;
};

}  // namespace datagen
