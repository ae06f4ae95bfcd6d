#pragma once

class PLandscapeRenderer;

inline constexpr int kDetailLevelCount = 4;

// Gives the renderer the layer plan of a detail level, 0 (fastest) to 3 (finest); any other level changes nothing.
// The low-memory plans read only the tiles' full-size cells.
void ApplyDetailLevel(PLandscapeRenderer& renderer, int level, bool lowMemory);
