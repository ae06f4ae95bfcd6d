#pragma once

#include <optional>

#include "scene/frame.h"

// A field of view of 60 degrees across.
inline constexpr float kStandardFocalFactor = 1.7320508f;

struct ProjectedPoint {
    float x = 0;  // pixels
    float y = 0;
    float depth = 0;  // view-space z
};

// The frame through which a scene is seen. It stands outside the tree, and turns about the vertical axis only.
class PCamera : public PFrame {
public:
    PCamera(float nearDistance, float farDistance, float clipParameter);

    // Equal distances stand for 10 and 1000.
    void SetClip(float nearDistance, float farDistance, float clipParameter);
    float Near() const { return near_; }
    float Far() const { return far_; }
    float ClipParameter() const { return clipParameter_; }

    // Makes `view` the inverse of the camera's placement. The parent does not count.
    void Update(PFrame* parent) override;

    // Where a point of the world appears in this frame; nothing when it is not in front of the camera.
    std::optional<ProjectedPoint> Project(const Vec3& point) const;

    float focalFactor = kStandardFocalFactor;  // the focal length, in half screen widths

    // Stands in for pitch, for meshes and landscape alike: the horizon lies on row (1 + shift) * height / 2.
    float verticalShift = 0;

private:
    float near_ = 0;
    float far_ = 0;
    float clipParameter_ = 0;
};
