#pragma once

#include "raster/raster_state.h"

class PShader;

// The tables and the texture that a shader's flags call for. Styles whose tables do not exist are replaced or dropped.
// For a flat-lit colour, which the rasterizer takes ready-made, `shades` is the ramp in which to look it up.
RasterState RasterStateFor(const PShader& shader);
