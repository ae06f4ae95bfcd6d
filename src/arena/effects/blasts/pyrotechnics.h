// The smoke and the burning fragments that go with an explosion. Both emitters end by themselves.
#pragma once

#include "core/maths/vec3.h"
#include "core/text/string.h"

class OEmeter;

// In the order of the network messages.
enum class SizeClass { kSmall, kMedium, kLarge, kHuge };

enum class Smoke { kNone, kLight, kDark };

// A column of smoke that drifts in a wind of its own.
OEmeter& SpawnSmoke(const Vec3& position, SizeClass size, Smoke smoke);

// A shower of the meshes `name`0, `name`1 ..., of which there are `count` (1 to 8). They take the ground's colour and,
// unless they are small, glow and trail fire.
OEmeter& SpawnFlameDebris(const Vec3& position, SizeClass size, const String& name, int count);

void LoadPyrotechnicsData();
void UnloadPyrotechnicsData();
