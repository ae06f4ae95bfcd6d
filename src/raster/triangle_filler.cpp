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

// The first column whose centre is not left of the edge in row y. It is exact, so neighbours always agree on it.
int ColumnAt(const RasterVertex& top, const RasterVertex& bottom, int y) {
    const std::int64_t height = bottom.y - top.y;
    const std::int64_t numerator = std::int64_t{bottom.x - top.x} * (2 * (y - top.y) + 1) - height;
    const std::int64_t denominator = 2 * height;
    return top.x + static_cast<int>(numerator / denominator + (numerator % denominator > 0));
}

template <class Source, class Test, class Write>
void FillRows(const Job& job) {
    RasterTriangle sorted = job.corners;
    std::ranges::sort(sorted, {}, &RasterVertex::y);
    const auto& [top, middle, bottom] = sorted;

    Source source{job};
    Test test{job};
    const Write write{job};
    const Viewport& viewport = ViewportState;
    for (int y = std::max(top.y, 0); y < std::min(bottom.y, viewport.Height); ++y) {
        const int longSide = ColumnAt(top, bottom, y);
        const int shortSide = y < middle.y ? ColumnAt(top, middle, y) : ColumnAt(middle, bottom, y);
        const int first = std::max(std::min(longSide, shortSide), 0);
        const int end = std::min(std::max(longSide, shortSide), viewport.Width);

        std::uint8_t* row = ScreenBase + static_cast<std::ptrdiff_t>(y) * viewport.Pitch;
        source.Start(first, y);
        test.Start(first, y);
        for (int x = first; x < end; ++x, source.Step(), test.Step()) {
            if (!test.Passes()) continue;
            const int colour = source.Colour(row[x]);
            if (colour != kNoColour) write(row[x], colour);
        }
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
    if (SignedDoubleArea(corners) != 0) loop({state_, blendTable_, corners, gradients});
}
