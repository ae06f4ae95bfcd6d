// What the local player is shown of the ships. The game view calls the two updates in every frame that it draws.
#pragma once

// Feeds the status panel.
void RefreshStatusPanel();

// Marks the other ships on the screen, or at its edge, while they move fast and do not jam the radar.
void ProjectOtherShips();
void HideMotionMarkers();

void LoadPlayerData();
void UnloadPlayerData();
