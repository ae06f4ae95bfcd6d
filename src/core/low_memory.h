#pragma once

// Set at start-up on a small machine, and toggled by `lowmem`: the game loads and shows less.
inline bool LowMemory = false;

// Set with it at start-up and never toggled, since sequences that are already loaded depend on it.
inline bool LowMemorySequences = false;
