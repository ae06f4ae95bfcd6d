// The pictures that all lights share.
#pragma once

class PPlanarBitmap;
class PRlcBitmap;

inline constexpr int kFlareCount = 9;
inline constexpr int kFlareLevels = 12;
inline constexpr int kDazzleHaloCount = 5;
inline constexpr const char* kDazzleMeshName = "halo";

void LoadLightEffectsData();
void UnloadLightEffectsData();

// Both are null when there is no such picture. Flare 0 lies nearest the light and level 0 is the darkest; halos count
// from 1.
PRlcBitmap* FlareBitmap(int flare, int level);
PPlanarBitmap* DazzleBitmap(int halo);
