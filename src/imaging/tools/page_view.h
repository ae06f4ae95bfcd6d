#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "imaging/tools/texture_pages.h"

// What the texture tools share: a way to address the levels of a page, and their common first step.

inline constexpr int kBuiltTextureLevels = 2;

// One square level of a page, whose pixels are `stride` values each.
template <class Value>
struct PageLevel {
    Value* origin;
    int size;
    int pageSide;
    int stride;

    Value* At(int x, int y) const { return origin + (y * pageSide + x) * stride; }

    // The pixels that become pixel (x, y) of the next level, in order of precedence.
    std::array<const Value*, 4> Block(int x, int y) const {
        return {At(2 * x, 2 * y), At(2 * x, 2 * y + 1), At(2 * x + 1, 2 * y), At(2 * x + 1, 2 * y + 1)};
    }

    template <class Visit>
    void ForEachPixel(Visit visit) const {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) visit(x, y);
        }
    }
};

template <class Value>
struct PageView {
    Value* pixels;
    int side;
    int stride = 1;

    // Below level 2 the sets coincide.
    static int DistinctSets(int level) { return level < kBuiltTextureLevels ? 1 : kTexturePageSets; }

    PageLevel<Value> Level(int level, int set = 0) const {
        const TexturePageLayout& origins = side == kTexturePageSide ? TexturePageOrigins : TexturePageOrigins256;
        return {pixels + origins[set][level] * stride, side >> level, side, stride};
    }

    // Fills the levels from 1 up, in every set, through reduce(block, pixel).
    template <class Reduce>
    void BuildLevels(int levels, Reduce reduce) const {
        for (int level = 1; level <= levels; ++level) {
            const PageLevel<Value> from = Level(level - 1);
            const PageLevel<Value> to = Level(level);
            to.ForEachPixel([&](int x, int y) {
                reduce(from.Block(x, y), to.At(x, y));
                for (int set = 1; set < DistinctSets(level); ++set) {
                    std::copy_n(to.At(x, y), stride, Level(level, set).At(x, y));
                }
            });
        }
    }
};

// Visits the up to eight pixels around (x, y) that lie inside a picture.
template <class Visit>
void ForEachNeighbour(int x, int y, int width, int height, Visit visit) {
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, height - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, width - 1); ++column) {
            if (column != x || row != y) visit(column, row);
        }
    }
}

// Adds the zeroed rows that make a page of an image. If the image is not `side` pixels square or not `suitable`, says
// that `tool` needs `what` instead and answers false.
bool GrowIntoPage(PPlanarBitmap& image, int side, bool suitable, std::string_view tool, std::string_view what);
