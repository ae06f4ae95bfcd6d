// The text that scrolls with the credits, in the running game's directory, where the scroller looks first. It is laid
// out and scrolls for a moment.
#include "core/console/command.h"
#include "game/frontend/screens/screen_task.h"
#include "game/frontend/screens/scrollers.h"
#include "host/system/system.h"
#include "match/menu_state.h"
#include "support/fuzz_game.h"
#include "support/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame();
    WriteInputFile(std::string{kCreditsText} + std::to_string(host::LanguageNumber()) + ".txt", {data, size});
    ExecuteCommandLine("scroller_test");
    PlayTurns(3);
    ScreenTask::DeleteAll();
    MenuPage = MenuPageId::kMain;
    PlayTurns(1);
    return 0;
}
