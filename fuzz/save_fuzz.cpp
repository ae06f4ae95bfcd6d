// The saved positions, as the running game's front end loads them and lists them on its page for taking one up.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/console/command.h"
#include "match/menu_state.h"
#include "support/fuzz_game.h"
#include "support/input_file.h"
#include "support/running_game.h"

namespace {

void OpenMainMenu() {
    RunningGame& game = FuzzGame();
    game.Tap(host::Key::kEscape);  // past the opening pictures
    if (game.PlayUntil(30, [] { return MenuPage == MenuPageId::kMain; })) return;
    std::fputs("The main menu does not come.\n", stderr);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool inMenu = false;
    if (!std::exchange(inMenu, true)) OpenMainMenu();
    WriteInputFile("sk.rep", {data, size});
    ExecuteCommandLine("rep_load");
    MenuPage = MenuPageId::kLoadGame;
    PlayTurns(2);
    MenuPage = MenuPageId::kMain;
    PlayTurns(1);
    return 0;
}
