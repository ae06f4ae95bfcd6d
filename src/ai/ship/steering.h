// The arithmetic that turns a path into control values. None of it keeps any state.
#pragma once

#include <optional>
#include <span>

#include "ai/ship/driving_parameters.h"
#include "core/maths/matrix.h"

// What to head for on a path.
struct Course {
    Vec3 target;
    bool careful = false;  // slow down on the way: the path ends, bends sharply or climbs there

    // On a steep leg, its foot; the target is then its top.
    std::optional<Vec3> climbStart;
};

// Follows the last leg of the path that passes near the position. None when the ship is off the path.
std::optional<Course> ChooseCourse(std::span<const Vec3> path, const Vec3& position, float nextNodeSq);

// Whether a ship with the hull matrix `body` points straight enough at the top of a climb to take it.
bool IsLinedUp(const Matrix& body, const Vec3& top);

// A control's value: `deflection` towards the target while the ship can still stop there, and against its motion once
// it cannot. `distance` and `speed` are along the control's axis.
float StoppingRule(double deflection, double acceleration, double distance, double speed);

// Targets and velocities are in the hull's space.
float ThrustTowards(const Vec3& target, const Vec3& velocity, bool careful, const DrivingParameters& driving);
float TurnTowards(const Vec3& target, float turnRate, const DrivingParameters& driving);

// A ship that is aiming elsewhere follows its path sideways; any other strafes only to brake.
float StrafeTowards(const Vec3& target, const Vec3& velocity, bool careful, bool aiming,
                    const DrivingParameters& driving);
