// The saved positions, as the running game's front end loads them and lists them on its page for taking one up.
#include "core/console/command.h"
#include "match/menu_state.h"
#include "support/fuzz_game.h"
#include "support/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame();
    WriteInputFile("sk.rep", {data, size});
    ExecuteCommandLine("rep_load");
    MenuPage = MenuPageId::kLoadGame;
    PlayTurns(2);
    MenuPage = MenuPageId::kMain;
    PlayTurns(1);
    return 0;
}
