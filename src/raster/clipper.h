#pragma once

#include <cstdint>

#include "raster/triangle.h"
#include "raster/viewport.h"

// These add the visible pieces of a triangle to `RenderCommandBuffer`. Every value of a vertex is interpolated,
// whatever the render flags; only the perspective flag matters here. Nothing is clipped at the far plane.

// Takes the shortest way that `outCodes`, the union of the three corners' codes, allows. A triangle that lies on the
// screen but has no area there covers no pixel, and is left out.
void EmitTriangle(const ClipTriangle& triangle, OutCode outCodes, std::uint32_t renderFlags);

// Cuts off what is nearer than the near plane, and then what is off the screen.
void ClipTriangleToNearPlane(const ClipTriangle& triangle, std::uint32_t renderFlags);

// Returns the number of triangles added.
int ClipTriangleToScreen(const ClipTriangle& triangle, std::uint32_t renderFlags);
