// The computer opponent of a single-play game, as the game session runs it.
#pragma once

class PWeb;

// The waypoint graph over which the opponent plans its paths; it must outlive its use here. With none (null) the
// opponent drives in straight lines.
void SetPathGraph(const PWeb* graph);

// Puts the pilot of stage `level` (1 to 20) in charge of the CurrentAIShip. Does nothing without such a ship.
void CreateOpponentPersonality(int level);

// Call this before the opponent's ship is deleted.
void DeleteOpponentPersonality();

// Lets every computer pilot think; once a frame, after the world has moved.
void RunAIScheduler();

// Forgets the CurrentAIShip and the arena's targets, when a level is left.
void ClearAINodeLists();
