// The meshes, pictures and sounds that ships, weapons and effects keep loaded while a game is played.
#pragma once

#include "core/ref.h"

class PLandscape;

// Set before leaving a game for another in the same land, whose palette is the same: that exit keeps the data and the
// landscape, the next start loads none of it, and clears the flag.
inline bool KeepStageData = false;

// Does nothing while KeepStageData is set.
void LoadStageData();

// For the level exit, once nothing in the world uses the data. While KeepStageData is set, it keeps `landscape` too.
void UnloadStageData(Ref<PLandscape> landscape);

// Lets go of the landscape that was kept, now that the next world holds what the two have in common.
void ReleaseKeptLandscape();

// For when the game that the data was kept for will not be played after all. Call it outside a game.
void DropKeptStageData();
