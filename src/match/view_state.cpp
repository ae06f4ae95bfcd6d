#include "match/view_state.h"

#include "raster/viewport.h"
#include "scene/camera.h"

std::optional<ScreenPlace> ProjectOnScreen(const Vec3& point) {
    const std::optional<ProjectedPoint> seen = GameCamera ? GameCamera->Project(point) : std::nullopt;
    if (!seen) return std::nullopt;
    const Vec2 fractions{seen->x / static_cast<float>(ViewportState.Width),
                         seen->y / static_cast<float>(ViewportState.Height)};
    return ScreenPlace{fractions, seen->depth};
}
