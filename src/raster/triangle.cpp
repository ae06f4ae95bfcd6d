#include "raster/triangle.h"

PerspectiveGradients SetupGradients(const ClipTriangle& triangle) {
    const RasterTriangle corners = ScreenPart(triangle);
    const ScreenTriangle shape{corners};
    const auto overZ = [&](double a, double b, double c) {
        return shape.PlaneThrough(a / triangle[0].view.z, b / triangle[1].view.z, c / triangle[2].view.z);
    };
    return {overZ(1, 1, 1), overZ(corners[0].u, corners[1].u, corners[2].u),
            overZ(corners[0].v, corners[1].v, corners[2].v)};
}
