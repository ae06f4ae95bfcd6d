#include "support/fuzz_game.h"

#include <cstdio>
#include <cstdlib>

#include "support/private_network.h"
#include "support/running_game.h"

RunningGame& FuzzGame() {
    static RunningGame& game = []() -> RunningGame& {
        UsePrivateNetwork();
        // Shut down at the exit, before the statics that it uses.
        static RunningGame started;
        started.drawEvery = 4;
        return started;
    }();
    game.console.Clear();
    return game;
}

void PlayTurns(int turns) {
    RunningGame& game = FuzzGame();
    for (int turn = 0; turn < turns; ++turn) {
        if (game.Turn()) continue;
        std::fputs("The game has quit.\n", stderr);
        std::abort();
    }
    game.console.Clear();
}
