// The game for the targets whose input only means something to a running game.
#pragma once

class RunningGame;

// The whole game, started on the first call and kept going between inputs on the simulated clock. What it writes on
// the console is thrown away before each call returns, so that a long run does not gather it.
RunningGame& FuzzGame();

// Lets it run for so many turns. The game must not quit: that would end the run.
void PlayTurns(int turns);
