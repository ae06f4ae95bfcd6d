#pragma once

// The small operations from which `TriangleFiller` assembles its pixel loops: a source of colour, a depth test and a
// way of writing. Each is built for one triangle, moved to the start of a row by `Start` and along it by `Step`.

#include <algorithm>
#include <cstdint>

#include "core/maths/convert.h"
#include "imaging/blit/sprite_blit.h"
#include "imaging/render_flags.h"
#include "platform/display/screen.h"
#include "raster/triangle_filler.h"
#include "raster/viewport.h"

struct TriangleFiller::Job {
    const RasterState& state;
    const std::uint8_t* blendTable;
    const RasterTriangle& corners;
    const ScreenTriangle& shape;
    const PerspectiveGradients* gradients;

    ScreenPlane PlaneOf(int RasterVertex::*value) const {
        return shape.PlaneThrough(corners[0].*value, corners[1].*value, corners[2].*value);
    }
};

namespace pixel_stages {

using Job = TriangleFiller::Job;

// What a source answers for a pixel that is to be left alone.
inline constexpr int kNoColour = -1;

// Both indices are at least 0; unsigned, they need no widening.
inline int LookUp(const std::uint8_t* table, unsigned row, unsigned column) { return table[row << 8 | column]; }

// Shades are nearly always in range already, so the test for that comes first.
inline int ClampShade(std::int64_t shade) {
    if (static_cast<std::uint64_t>(shade) <= kBrightestShade) [[likely]] {
        return static_cast<int>(shade);
    }
    return shade < 0 ? 0 : kBrightestShade;
}

// Follows a plane along a row in integers.
class Stepper {
public:
    explicit Stepper(const ScreenPlane& plane) : plane_(plane), step_(ToFixed(plane.perColumn)) {}

    void Start(int x, int y) { value_ = ToFixed(plane_.AtCentreOf(x, y)); }
    void Step() { value_ += step_; }
    std::int64_t Value() const { return value_ >> kExtraBits; }
    std::int64_t WholePart() const { return Value() >> kRasterFractionBits; }

private:
    static constexpr int kExtraBits = 10;

    static std::int64_t ToFixed(double value) { return static_cast<std::int64_t>(value * (1 << kExtraBits)); }

    ScreenPlane plane_;
    std::int64_t step_;
    std::int64_t value_ = 0;
};

// For stages that are the same all over the triangle.
struct Unvarying {
    void Start(int, int) {}
    void Step() {}
};

// ---- Sources without a texture

struct FlatColour : Unvarying {
    explicit FlatColour(const Job& job) : colour(job.corners[0].attribute >> kRasterFractionBits & 0xFF) {}
    int Colour(std::uint8_t) const { return colour; }

    int colour;
};

struct ShadedColour : Stepper {
    explicit ShadedColour(const Job& job) : Stepper(job.PlaneOf(&RasterVertex::attribute)), shades(job.state.shades) {}
    int Colour(std::uint8_t) const { return shades[ClampShade(WholePart())]; }

    const std::uint8_t* shades;
};

struct ShadedBackground : ShadedColour {
    using ShadedColour::ShadedColour;
    int Colour(std::uint8_t behind) const { return LookUp(shades, ClampShade(WholePart()), behind); }
};

// ---- Textures: a mapping finds the texel and a lighting shades it

struct TexelPosition {
    std::int64_t u;
    std::int64_t v;
};

class LinearMapping {
public:
    explicit LinearMapping(const Job& job) : u_(job.PlaneOf(&RasterVertex::u)), v_(job.PlaneOf(&RasterVertex::v)) {}

    void Start(int x, int y) {
        u_.Start(x, y);
        v_.Start(x, y);
    }
    void Step() {
        u_.Step();
        v_.Step();
    }
    TexelPosition Position() const { return {u_.WholePart(), v_.WholePart()}; }

private:
    Stepper u_;
    Stepper v_;
};

class PerspectiveMapping {
public:
    explicit PerspectiveMapping(const Job& job) : gradients_(*job.gradients) {}

    void Start(int x, int y) {
        x_ = x;
        y_ = y;
    }
    void Step() { ++x_; }
    TexelPosition Position() const {
        const double z = 1 / gradients_.inverseZ.AtCentreOf(x_, y_);
        return {ToInt(gradients_.uOverZ.AtCentreOf(x_, y_) * z) >> kRasterFractionBits,
                ToInt(gradients_.vOverZ.AtCentreOf(x_, y_) * z) >> kRasterFractionBits};
    }

private:
    const PerspectiveGradients& gradients_;
    int x_ = 0;
    int y_ = 0;
};

struct Unlit : Unvarying {
    explicit Unlit(const Job&) {}
    int Shade(const std::uint8_t* texel) const { return texel[0]; }
};

struct Lit : Stepper {
    explicit Lit(const Job& job)
        : Stepper(job.state.flags & RenderFlags::kGouraud ? job.PlaneOf(&RasterVertex::attribute)
                                                          : ScreenPlane{static_cast<double>(job.corners[0].attribute)}),
          shades(job.state.shades) {}
    int Shade(const std::uint8_t* texel) const { return LookUp(shades, ClampShade(WholePart()), texel[0]); }

    const std::uint8_t* shades;
};

struct Bumped : Lit {
    static constexpr int kLevelBrightness = 147;  // what embossing gives where the surface is flat
    static constexpr int kBrightnessPerShade = 4;

    using Lit::Lit;
    int Shade(const std::uint8_t* texel) const {
        return LookUp(shades, ClampShade(WholePart() + (texel[1] - kLevelBrightness) / kBrightnessPerShade), texel[0]);
    }
};

template <class Mapping, class Lighting>
class Textured {
public:
    explicit Textured(const Job& job)
        : mapping_(job),
          lighting_(job),
          texture_(job.state.texture),
          key_(job.state.flags & RenderFlags::kColourKey ? kTransparentColour : kNoColour) {}

    void Start(int x, int y) {
        mapping_.Start(x, y);
        lighting_.Start(x, y);
    }
    void Step() {
        mapping_.Step();
        lighting_.Step();
    }
    int Colour(std::uint8_t) const {
        const auto [u, v] = mapping_.Position();
        const std::int64_t index = ((v & texture_.vMask) << texture_.log2Width) + (u & texture_.uMask);
        const std::uint8_t* texel = texture_.texels + index * texture_.bytesPerTexel;
        return *texel == key_ ? kNoColour : lighting_.Shade(texel);
    }

private:
    Mapping mapping_;
    Lighting lighting_;
    RasterTexture texture_;
    int key_;
};

// ---- Depth tests

struct NoDepthTest : Unvarying {
    explicit NoDepthTest(const Job&) {}
    bool Passes() const { return true; }
};

class DepthTest {
public:
    explicit DepthTest(const Job& job) : depth_(DepthPlane(job)), buffer_(DepthBuffer) {}

    void Start(int x, int y) {
        depth_.Start(x, y);
        pixel_ = static_cast<std::size_t>(y) * ViewportState.Pitch + x;
    }
    void Step() {
        depth_.Step();
        ++pixel_;
    }
    bool Passes() const { return buffer_[pixel_ / sizeof *buffer_] >= depth_.Value(); }

private:
    static ScreenPlane DepthPlane(const Job& job) {
        if (job.state.flags & RenderFlags::kInterpolatedDepthTest) return job.PlaneOf(&RasterVertex::depth);
        return {static_cast<double>(std::min({job.corners[0].depth, job.corners[1].depth, job.corners[2].depth}))};
    }

    Stepper depth_;
    const std::uint32_t* buffer_;
    std::size_t pixel_ = 0;
};

// ---- Ways of writing

struct Replace {
    explicit Replace(const Job&) {}
    void operator()(std::uint8_t& pixel, int colour) const { pixel = static_cast<std::uint8_t>(colour); }
};

struct Blend {
    explicit Blend(const Job& job) : table(job.blendTable) {}
    void operator()(std::uint8_t& pixel, int colour) const {
        pixel = static_cast<std::uint8_t>(LookUp(table, colour, pixel));
    }

    const std::uint8_t* table;
};

}  // namespace pixel_stages
