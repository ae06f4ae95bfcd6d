// The screen before every stage. In single play a column of all the pilots rolls past until the opponent faces the
// player, unless Escape calls the game off; in network play it only names the server. Then it asks for the game.
#pragma once

// Whether the front end is on the screen already, or the view still holds the last picture of a game.
enum class IntroEntry { kFromFrontEnd, kFromGame };

// A player never meets their own pilot before the last stage: this passes over that stage. Outside demos it also sets
// OpponentPilot.
void StartStageIntro(IntroEntry entry = IntroEntry::kFromGame);
