#include "scene/camera.h"

#include "raster/viewport.h"

namespace {

constexpr float kDefaultNear = 10;
constexpr float kDefaultFar = 1000;

}  // namespace

PCamera::PCamera(float nearDistance, float farDistance, float clipParameter) {
    rotationMode = RotationMode::kAngles;
    SetClip(nearDistance, farDistance, clipParameter);
}

void PCamera::SetClip(float nearDistance, float farDistance, float clipParameter) {
    const bool useDefaults = nearDistance == farDistance;
    near_ = useDefaults ? kDefaultNear : nearDistance;
    far_ = useDefaults ? kDefaultFar : farDistance;
    clipParameter_ = clipParameter;
}

void PCamera::Update(PFrame*) {
    local.SetAngles(Angles());
    world = local;
    view = local.TransposeNegate();
    view.t = Vec3Rotate(view.t, view);
}

std::optional<ProjectedPoint> PCamera::Project(const Vec3& point) const {
    const Vec3 seen = Vec3Transform(point, view);
    if (!(seen.z > 0)) return std::nullopt;
    const Vec2 onScreen = ViewportState.Project(seen);
    return ProjectedPoint{onScreen.x, onScreen.y, seen.z};
}
