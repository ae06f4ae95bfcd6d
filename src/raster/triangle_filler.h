#pragma once

#include <cstdint>

#include "raster/raster_state.h"
#include "raster/triangle.h"

// Fills triangles of either winding into `ScreenBase`, testing against the depth buffer but never writing it.
//
// A pixel belongs to a triangle when its centre lies inside, or on a left edge, so triangles that share an edge
// neither overlap nor leave gaps. A stage whose table is missing is left out; with no source of colour nothing is
// drawn.
class TriangleFiller {
public:
    // Chooses the pixel loop, once for all the triangles to come.
    explicit TriangleFiller(const RasterState& state);

    // `gradients` is null unless the texture is to be mapped in perspective.
    void Fill(const RasterTriangle& corners, const PerspectiveGradients* gradients) const;

    struct Job;
    using Loop = void (*)(const Job&);

private:
    RasterState state_;
    const std::uint8_t* blendTable_ = nullptr;
    Loop linearLoop_ = nullptr;
    Loop perspectiveLoop_ = nullptr;
};
