#pragma once

#include "match/pilots.h"

// How the computer works one of a vehicle's controls.
struct ControlParameters {
    float acceleration;  // what it expects of the control at full deflection
    float gain;          // deflection for each unit of error, up to full
};

// How the computer drives a vehicle type.
struct DrivingParameters {
    ControlParameters thrust{0.01f, 1};  // the error is the squared distance to the target
    ControlParameters strafe{0.01f, 1};  // the same
    ControlParameters turn{1e9f, 2};     // the error is the tangent of the target's bearing

    // Squared distances from a waypoint: where thrust and strafe start to brake, and where the next is aimed at.
    float brakeCloseSq = 90000;
    float strafeCloseSq = 90000;
    float nextNodeSq = 90000;
};

// From the type's "aipilot-" section of the ini file. A missing key gives 1.
DrivingParameters LoadDrivingParameters(VehicleType type);
