#pragma once

#include "core/maths/vec3.h"

// A blast that acts once, and cannot be seen. It pushes and hurts ships, its owner's too, and drains blast targets:
// in full at the centre, and not at all from `radius` on. `owner` is the slot that is credited with the damage.
void BallshockBlast(int owner, const Vec3& centre, int radius, float force, float damage);

// What it loads stays for good.
void LoadBallshockData();
