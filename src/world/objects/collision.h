#pragma once

#include <limits>

#include "scene/bounds.h"
#include "world/world_link.h"

class PWorldObject;

// What each side of a touching pair is told.
struct PCollisionContact {
    PWorldObject* other = nullptr;
    int separation = 0;  // 0 or less: the deeper the overlap, the lower
    int volume = 0;      // which of the receiver's parts touched
};

// A separation is the squared distance less the squared sum of the radii, so it is negative where volumes overlap.
// A test that does not apply to its volumes gives this one.
inline constexpr float kNeverTouching = std::numeric_limits<float>::max();

float SphereSphereSeparation(const PCollisionVolume& a, const PCollisionVolume& b);
float CapsuleSphereSeparation(const PCollisionVolume& capsule, const PCollisionVolume& sphere);

// The finest test that the two volumes allow, for volumes whose spheres overlap: -1 when there is no capsule.
float CapsuleCapsuleSeparation(const PCollisionVolume& a, const PCollisionVolume& b);

// The spheres first, then the capsules when both volumes have one.
float VolumeSeparation(const PCollisionVolume& a, const PCollisionVolume& b);

// Tests every object of `first` against every other of `second`, and tells both of a touching pair, in that order.
void TestCollisionLists(const PWorldList<PWorldObject>& first, const PWorldList<PWorldObject>& second);
