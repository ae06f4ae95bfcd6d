#include "raster/triangle.h"

double SignedDoubleArea(const RasterTriangle& corners) {
    const double x = corners[0].x;
    const double y = corners[0].y;
    return (corners[1].x - x) * (corners[2].y - y) - (corners[2].x - x) * (corners[1].y - y);
}

ScreenPlane ScreenPlane::Through(const RasterTriangle& corners, double a, double b, double c) {
    const double area = SignedDoubleArea(corners);
    if (area == 0) return {a};

    const double x = corners[0].x;
    const double y = corners[0].y;
    const double perColumn = ((b - a) * (corners[2].y - y) - (c - a) * (corners[1].y - y)) / area;
    const double perRow = ((c - a) * (corners[1].x - x) - (b - a) * (corners[2].x - x)) / area;
    return {a - perColumn * x - perRow * y, perColumn, perRow};
}

PerspectiveGradients SetupGradients(const ClipTriangle& triangle) {
    const RasterTriangle corners = ScreenPart(triangle);
    const auto overZ = [&](double a, double b, double c) {
        return ScreenPlane::Through(corners, a / triangle[0].view.z, b / triangle[1].view.z, c / triangle[2].view.z);
    };
    return {overZ(1, 1, 1), overZ(corners[0].u, corners[1].u, corners[2].u),
            overZ(corners[0].v, corners[1].v, corners[2].v)};
}
