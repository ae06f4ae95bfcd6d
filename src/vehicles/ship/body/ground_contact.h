// How the landscape pushes a ship back.
#pragma once

#include "core/maths/vec3.h"

class OShip;

// The bare landscape of the current world under a point, without raised surfaces.
float LandscapeHeightAt(const Vec3& point);

// Pushes each booster down the slope under it, in steps that grow with the steepness. Gentle slopes do nothing.
void ApplyGroundEffect(OShip& ship);

// Tests sixteen points around the ship against the ground, as they would lie after `move`, and returns the move to make
// instead: shortened, or turned to slide along a wall. It also brakes the body and strikes sparks.
Vec3 GroundCollision(OShip& ship, const Vec3& move);
