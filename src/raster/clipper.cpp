#include "raster/clipper.h"

#include <algorithm>
#include <cmath>

#include "core/maths/convert.h"
#include "imaging/render_flags.h"
#include "raster/render_list.h"

namespace {

// Every cut adds one corner to a convex outline. Rounding can dent it, and then a cut adds at most half as many again.
constexpr int kMostCorners = 16;

template <class Corner>
struct Outline {
    std::array<Corner, kMostCorners> corners;
    int count = 0;

    void Add(const Corner& corner) { corners[count++] = corner; }
};

// An edge is always cut from its inside end, so that the two triangles which share it get the very same point.
template <class Corner, class IsInside, class Cut>
Outline<Corner> KeepInside(const Outline<Corner>& outline, IsInside isInside, Cut cut) {
    Outline<Corner> kept;
    for (int i = 0; i < outline.count; ++i) {
        const Corner& from = outline.corners[i];
        const Corner& to = outline.corners[(i + 1) % outline.count];
        if (isInside(from)) kept.Add(from);
        if (isInside(from) != isInside(to)) kept.Add(isInside(from) ? cut(from, to) : cut(to, from));
    }
    return kept;
}

double Mix(double from, double to, double part) { return from + (to - from) * part; }

int Nearest(double value) { return ToInt(std::rint(value)); }

ClipVertex CutAtNearPlane(const ClipVertex& inside, const ClipVertex& outside) {
    const Viewport& viewport = ViewportState;
    const double z = viewport.NearDepth / double{kDepthUnit};
    const double part = std::clamp((inside.view.z - z) / (double{inside.view.z} - outside.view.z), 0.0, 1.0);
    const double x = Mix(inside.view.x, outside.view.x, part);
    const double y = Mix(inside.view.y, outside.view.y, part);

    ClipVertex cut;
    cut.x = SaturateProjected(std::rint(x / z)) + viewport.CentreX;
    cut.y = SaturateProjected(std::rint(-y / z)) + viewport.CentreY;
    cut.depth = viewport.NearDepth;
    cut.u = Nearest(Mix(inside.u, outside.u, part));
    cut.v = Nearest(Mix(inside.v, outside.v, part));
    cut.attribute = Nearest(Mix(inside.attribute, outside.attribute, part));
    cut.view = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    return cut;
}

// A vertex as values that are all linear on the screen. Close to the eye they reach millions, hence the doubles.
enum ScreenValue { kX, kY, kDepth, kWeightedU, kWeightedV, kAttribute, kWeight, kScreenValueCount };
using ScreenCorner = std::array<double, kScreenValueCount>;

ScreenCorner ToScreenCorner(const ClipVertex& vertex, bool perspective) {
    const double weight = perspective ? 1.0 / vertex.view.z : 1.0;
    ScreenCorner corner;
    corner[kX] = vertex.x;
    corner[kY] = vertex.y;
    corner[kDepth] = vertex.depth;
    corner[kWeightedU] = vertex.u * weight;
    corner[kWeightedV] = vertex.v * weight;
    corner[kAttribute] = vertex.attribute;
    corner[kWeight] = weight;
    return corner;
}

ClipVertex ToVertex(const ScreenCorner& corner) {
    const double z = 1 / corner[kWeight];
    return {{Nearest(corner[kX]), Nearest(corner[kY]), Nearest(corner[kDepth]), Nearest(corner[kWeightedU] * z),
             Nearest(corner[kWeightedV] * z), Nearest(corner[kAttribute])},
            {0, 0, static_cast<float>(z)}};
}

struct ScreenEdge {
    ScreenValue axis;
    int limit;
    int inwards;  // the sign of the direction that leads onto the screen
};

Outline<ScreenCorner> KeepInside(const Outline<ScreenCorner>& outline, const ScreenEdge& edge) {
    const auto isInside = [&](const ScreenCorner& corner) {
        return (corner[edge.axis] - edge.limit) * edge.inwards >= 0;
    };
    const auto cut = [&](const ScreenCorner& inside, const ScreenCorner& outside) {
        const double part = (edge.limit - inside[edge.axis]) / (outside[edge.axis] - inside[edge.axis]);
        ScreenCorner corner;
        for (int value = 0; value < kScreenValueCount; ++value)
            corner[value] = Mix(inside[value], outside[value], part);
        corner[edge.axis] = edge.limit;
        return corner;
    };
    return KeepInside(outline, isInside, cut);
}

// For corners on the screen this is exact, as is the filler's own test in doubles.
bool HasArea(const ClipTriangle& triangle) {
    const auto& [first, second, third] = triangle;
    return std::int64_t{second.x - first.x} * (third.y - first.y) !=
           std::int64_t{third.x - first.x} * (second.y - first.y);
}

}  // namespace

void EmitTriangle(const ClipTriangle& triangle, OutCode outCodes, std::uint32_t renderFlags) {
    if (outCodes & kOutNear) {
        ClipTriangleToNearPlane(triangle, renderFlags);
    } else if (outCodes & kOutOfScreen) {
        ClipTriangleToScreen(triangle, renderFlags);
    } else if (HasArea(triangle)) {
        RenderCommandBuffer.AddTriangle(triangle, renderFlags);
    }
}

void ClipTriangleToNearPlane(const ClipTriangle& triangle, std::uint32_t renderFlags) {
    Outline<ClipVertex> whole;
    for (const ClipVertex& vertex : triangle) whole.Add(vertex);

    const auto isInside = [](const ClipVertex& vertex) { return vertex.depth >= ViewportState.NearDepth; };
    const auto [corners, count] = KeepInside(whole, isInside, CutAtNearPlane);
    for (int i = 2; i < count; ++i) ClipTriangleToScreen({corners[0], corners[i - 1], corners[i]}, renderFlags);
}

int ClipTriangleToScreen(const ClipTriangle& triangle, std::uint32_t renderFlags) {
    Outline<ScreenCorner> outline;
    for (const ClipVertex& vertex : triangle)
        outline.Add(ToScreenCorner(vertex, renderFlags & RenderFlags::kPerspective));

    const ScreenEdge edges[] = {{kX, 0, 1}, {kX, ViewportState.Width, -1}, {kY, 0, 1}, {kY, ViewportState.Height, -1}};
    for (const ScreenEdge& edge : edges) outline = KeepInside(outline, edge);

    const auto& [corners, count] = outline;
    for (int i = 2; i < count; ++i) {
        RenderCommandBuffer.AddTriangle({ToVertex(corners[0]), ToVertex(corners[i - 1]), ToVertex(corners[i])},
                                        renderFlags);
    }
    return std::max(count - 2, 0);
}
