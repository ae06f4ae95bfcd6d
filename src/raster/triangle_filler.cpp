#include "raster/triangle_filler.h"

#include <algorithm>

#include "imaging/colour/color_tables.h"
#include "raster/pixel_stages.h"

namespace {

using namespace pixel_stages;
using Loop = TriangleFiller::Loop;

// No clipped triangle comes near this. Within it the steppers cannot overflow.
constexpr int kCoordinateLimit = 1 << 14;

bool IsWithinLimits(const RasterVertex& corner) {
    return std::min(corner.x, corner.y) >= -kCoordinateLimit && std::max(corner.x, corner.y) <= kCoordinateLimit;
}

// Follows an edge down the rows, giving in each the first column whose centre is not left of the edge. It is exact, so
// neighbours always agree on it, and it costs a division per edge instead of one per row. The edge must not be level.
class EdgeWalk {
public:
    EdgeWalk(const RasterVertex& top, const RasterVertex& bottom, int y)
        : divisor_(2 * std::int64_t{bottom.y - top.y}) {
        // The column is top.x + ceil(n / divisor_), with n = dx (2 (y - top.y) + 1) - dy, and n grows by 2 dx a row.
        const std::int64_t dx = bottom.x - top.x;
        const std::int64_t n = dx * (2 * (y - top.y) + 1) - divisor_ / 2;
        const std::int64_t ceiling = FloorDivide(n + divisor_ - 1);
        column_ = top.x + static_cast<int>(ceiling);
        excess_ = ceiling * divisor_ - n;
        const std::int64_t step = FloorDivide(2 * dx);
        columnStep_ = static_cast<int>(step);
        excessFall_ = 2 * dx - step * divisor_;
    }

    int Column() const { return column_; }

    // Without a branch, which would go either way at random.
    void NextRow() {
        excess_ -= excessFall_;
        const std::int64_t carry = excess_ < 0;
        column_ += columnStep_ + static_cast<int>(carry);
        excess_ += divisor_ & -carry;
    }

private:
    std::int64_t FloorDivide(std::int64_t value) const { return value / divisor_ - (value % divisor_ < 0); }

    std::int64_t divisor_;
    std::int64_t excess_;      // by how much the column overshoots the exact quotient, times the divisor
    std::int64_t excessFall_;  // the remainder of a row's step; both stay from 0 to below the divisor
    int column_;
    int columnStep_;
};

struct RowOrder {
    const RasterVertex& top;
    const RasterVertex& middle;
    const RasterVertex& bottom;
};

// The corners from the top row down, those on the same row in their own order. A corner's place is the number of
// corners that come before it, which takes no branch: a sort's branches would go either way at random.
RowOrder SortedByRow(const RasterTriangle& corners) {
    const int y0 = corners[0].y;
    const int y1 = corners[1].y;
    const int y2 = corners[2].y;
    const RasterVertex* order[3];
    order[(y1 < y0) + (y2 < y0)] = &corners[0];
    order[(y0 <= y1) + (y2 < y1)] = &corners[1];
    order[(y0 <= y2) + (y1 <= y2)] = &corners[2];
    return {*order[0], *order[1], *order[2]};
}

// The long side runs from the top corner to the bottom one, and the short sides through the middle one.
template <class Source, class Test, class Write>
[[gnu::flatten]] void FillRows(const Job& job) {
    const auto [top, middle, bottom] = SortedByRow(job.corners);
    const Viewport& viewport = ViewportState;
    const int firstRow = std::max(top.y, 0);
    const int endRow = std::min(bottom.y, viewport.Height);
    if (firstRow >= endRow) return;

    Source source{job};
    Test test{job};
    const Write write{job};
    const int middleRow = std::clamp(middle.y, firstRow, endRow);
    EdgeWalk longSide{top, bottom, firstRow};
    EdgeWalk shortSide = firstRow < middleRow ? EdgeWalk{top, middle, firstRow} : EdgeWalk{middle, bottom, firstRow};
    int y = firstRow;
    while (true) {
        // The rows above the middle one, then the rest, so that no row has to ask which short side it meets.
        const int stretchEnd = y < middleRow ? middleRow : endRow;
        for (; y < stretchEnd; ++y, longSide.NextRow(), shortSide.NextRow()) {
            const int first = std::max(std::min(longSide.Column(), shortSide.Column()), 0);
            const int end = std::min(std::max(longSide.Column(), shortSide.Column()), viewport.Width);
            if (first >= end) continue;

            std::uint8_t* row = ScreenBase + static_cast<std::ptrdiff_t>(y) * viewport.Pitch;
            source.Start(first, y);
            test.Start(first, y);
            for (int x = first; x < end; ++x, source.Step(), test.Step()) {
                if (!test.Passes()) continue;
                const int colour = source.Colour(row[x]);
                if (colour != kNoColour) write(row[x], colour);
            }
        }
        if (y == endRow) return;
        shortSide = EdgeWalk{middle, bottom, y};
    }
}

bool Has(const RasterState& state, std::uint32_t anyFlag) { return (state.flags & anyFlag) != 0; }

template <class Source>
Loop LoopFor(const RasterState& state, bool blended) {
    if (DepthBuffer && Has(state, RenderFlags::kInterpolatedDepthTest | RenderFlags::kConstantDepthTest)) {
        return blended ? FillRows<Source, DepthTest, Blend> : FillRows<Source, DepthTest, Replace>;
    }
    return blended ? FillRows<Source, NoDepthTest, Blend> : FillRows<Source, NoDepthTest, Replace>;
}

template <class Mapping>
Loop TexturedLoopFor(const RasterState& state, bool blended) {
    if (!state.texture.texels) return nullptr;
    if (!state.shades || !Has(state, RenderFlags::kLit | RenderFlags::kGouraud))
        return LoopFor<Textured<Mapping, Unlit>>(state, blended);
    if (Has(state, RenderFlags::kBump) && state.texture.bytesPerTexel > 1)
        return LoopFor<Textured<Mapping, Bumped>>(state, blended);
    return LoopFor<Textured<Mapping, Lit>>(state, blended);
}

template <class Mapping>
Loop ChooseLoop(const RasterState& state, bool blended) {
    if (Has(state, RenderFlags::kBlendRamp)) return state.shades ? LoopFor<ShadedColour>(state, blended) : nullptr;
    if (Has(state, RenderFlags::kTextured)) return TexturedLoopFor<Mapping>(state, blended);
    if (!Has(state, RenderFlags::kGouraud)) return LoopFor<FlatColour>(state, blended);
    if (!state.shades) return nullptr;
    return Has(state, RenderFlags::kAdditive) ? LoopFor<ShadedBackground>(state, false)
                                              : LoopFor<ShadedColour>(state, false);
}

const std::uint8_t* BlendTableFor(const RasterState& state) {
    if (Has(state, RenderFlags::kBlendRamp)) return state.rampMix;
    return Has(state, RenderFlags::kAdditive) && Adder ? Adder->Entries() : nullptr;
}

}  // namespace

TriangleFiller::TriangleFiller(const RasterState& state)
    : state_(state),
      blendTable_(BlendTableFor(state)),
      linearLoop_(ChooseLoop<LinearMapping>(state, blendTable_ != nullptr)),
      perspectiveLoop_(ChooseLoop<PerspectiveMapping>(state, blendTable_ != nullptr)) {}

void TriangleFiller::Fill(const RasterTriangle& corners, const PerspectiveGradients* gradients) const {
    const Loop loop = gradients ? perspectiveLoop_ : linearLoop_;
    if (!loop || !ScreenBase || !std::ranges::all_of(corners, IsWithinLimits)) return;
    const ScreenTriangle shape{corners};
    if (shape.DoubleArea() != 0) loop({state_, blendTable_, corners, shape, gradients});
}
