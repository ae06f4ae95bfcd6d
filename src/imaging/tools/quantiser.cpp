#include "imaging/tools/quantiser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/bitmap/bitmap.h"
#include "imaging/colour/palette.h"
#include "imaging/colour/reserved_colours.h"

namespace {

constexpr int kAxes = 3;
constexpr int kDroppedBits = 3;
constexpr int kCellsPerAxis = 256 >> kDroppedBits;

using Cell = std::array<int, kAxes>;

// What is known of a set of pixels. It adds and subtracts like a number.
struct Moments {
    std::int64_t count = 0;
    std::array<std::int64_t, kAxes> sums{};
    std::int64_t squares = 0;

    void Add(const Moments& other, int sign = 1) {
        count += sign * other.count;
        for (int axis = 0; axis < kAxes; ++axis) sums[axis] += sign * other.sums[axis];
        squares += sign * other.squares;
    }

    // The part of `squares` that the mean colour accounts for. The best cut makes it largest.
    double Explained() const {
        double total = 0;
        for (const std::int64_t sum : sums) total += static_cast<double>(sum) * static_cast<double>(sum);
        return total / static_cast<double>(count);
    }

    Colour Mean() const {
        if (count == 0) return kBlack;
        const auto mean = [&](int axis) { return static_cast<std::uint8_t>(sums[axis] / count); };
        return {mean(0), mean(1), mean(2)};
    }
};

// The cells above `lower`, up to and including `upper`.
struct Box {
    Cell lower{};
    Cell upper{kCellsPerAxis, kCellsPerAxis, kCellsPerAxis};
    double variance = 0;
};

// The colour histogram as running totals along all three axes, so that any box is summed from its eight corners.
class Histogram {
public:
    explicit Histogram(const PBitmap& bitmap) {
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) Count(bitmap.RgbAt(x, y));
        }
        for (const int stride : kStrides) {
            for (int index = 0; index < kCells; ++index) {
                if (index / stride % kSide != 0) totals_[index].Add(totals_[index - stride]);
            }
        }
    }

    Moments Sum(const Box& box) const {
        Moments sum;
        for (int corner = 0; corner < 1 << kAxes; ++corner) {
            Cell cell = box.upper;
            int sign = 1;
            for (int axis = 0; axis < kAxes; ++axis) {
                if (!(corner >> axis & 1)) continue;
                cell[axis] = box.lower[axis];
                sign = -sign;
            }
            sum.Add(totals_[IndexOf(cell)], sign);
        }
        return sum;
    }

private:
    static constexpr int kSide = kCellsPerAxis + 1;  // cell 0 of each axis stays empty
    static constexpr int kCells = kSide * kSide * kSide;
    static constexpr Cell kStrides{kSide * kSide, kSide, 1};

    static int IndexOf(const Cell& cell) { return cell[0] * kStrides[0] + cell[1] * kStrides[1] + cell[2]; }

    void Count(Colour colour) {
        if (IsReservedColour(colour)) return;
        const int r = colour.red, g = colour.green, b = colour.blue;
        const Cell cell{(r >> kDroppedBits) + 1, (g >> kDroppedBits) + 1, (b >> kDroppedBits) + 1};
        totals_[IndexOf(cell)].Add({1, {r, g, b}, r * r + g * g + b * b});
    }

    std::vector<Moments> totals_ = std::vector<Moments>(kCells);
};

double Variance(const Histogram& histogram, const Box& box) {
    int cells = 1;
    for (int axis = 0; axis < kAxes; ++axis) cells *= box.upper[axis] - box.lower[axis];
    if (cells == 1) return 0;
    const Moments moments = histogram.Sum(box);
    return static_cast<double>(moments.squares) - moments.Explained();
}

struct Cut {
    int axis;
    int position;
};

std::optional<Cut> BestCut(const Histogram& histogram, const Box& box) {
    const Moments whole = histogram.Sum(box);
    std::optional<Cut> best;
    double bestScore = 0;
    for (int axis = 0; axis < kAxes; ++axis) {
        Box part = box;
        for (part.upper[axis] = box.lower[axis] + 1; part.upper[axis] < box.upper[axis]; ++part.upper[axis]) {
            const Moments below = histogram.Sum(part);
            Moments above = whole;
            above.Add(below, -1);
            if (below.count == 0 || above.count == 0) continue;
            const double score = below.Explained() + above.Explained();
            if (score <= bestScore) continue;
            bestScore = score;
            best = Cut{axis, part.upper[axis]};
        }
    }
    return best;
}

std::vector<Box> CutIntoBoxes(const Histogram& histogram, int wanted) {
    if (wanted < 1) return {};
    std::vector<Box> boxes(1);
    for (auto box = boxes.begin(); std::ssize(boxes) < wanted;) {
        if (const std::optional<Cut> cut = BestCut(histogram, *box)) {
            Box rest = *box;
            box->upper[cut->axis] = rest.lower[cut->axis] = cut->position;
            box->variance = Variance(histogram, *box);
            rest.variance = Variance(histogram, rest);
            boxes.push_back(rest);
        } else {
            box->variance = 0;
        }
        box = std::ranges::max_element(boxes, {}, &Box::variance);
        if (box->variance <= 0) break;
    }
    return boxes;
}

}  // namespace

void QuantizeColours(PPalette& palette, const PBitmap& bitmap, int first, int last) {
    if (!bitmap.HasRgbPixels()) return;
    const Histogram histogram{bitmap};
    int entry = first + 1;
    for (const Box& box : CutIntoBoxes(histogram, last - first - 1)) {
        palette.SetColour(entry++, histogram.Sum(box).Mean());
    }
    palette.SetColour(first, kBlack);
    palette.SetColour(last, kWhite);
}
