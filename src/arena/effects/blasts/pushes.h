// A ship's body turns a force into a change of speed by the square of `FrameStep`. These make a push as strong at any
// frame rate as it is in frames of 40 ms.
#pragma once

#include <algorithm>

#include "core/clock.h"
#include "core/maths/vec3.h"

// The body may take the force up only in the next frame, so one that is freakishly short must not inflate it. The
// body's own steps are two frames at most.
inline float PushStep() { return std::clamp(FrameStep, 0.25f, 2.0f); }

// For a force that is applied in every frame while it lasts.
inline Vec3 LastingPush(const Vec3& force) { return force / PushStep(); }

// For a force that is applied once.
inline Vec3 OneOffPush(const Vec3& force) { return force / (PushStep() * PushStep()); }
