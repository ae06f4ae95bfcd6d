// Console lines, one a line, run in a running game, which then plays on for a moment. Those that would end the
// program, take it away from its directory or search the network for seconds are left out.
#include <algorithm>
#include <string_view>

#include "core/console/command.h"
#include "support/fuzz_game.h"

namespace {

constexpr std::string_view kLeftOut[] = {"quit", "quit_all", "cd", "game_s", "game_ds", "game_c", "net_lists"};
constexpr int kMostLines = 8;

bool IsLeftOut(const String& line) {
    const StringArray words = line.Split(" ,\t\r");
    if (words.IsEmpty()) return false;
    return std::ranges::count(kLeftOut, words[0].View()) > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame();
    const StringArray lines = String{std::string_view{reinterpret_cast<const char*>(data), size}}.Split("\n");
    for (int i = 0; i < std::min(lines.Count(), kMostLines); ++i) {
        if (IsLeftOut(lines[i])) continue;
        ExecuteCommandLine(lines[i]);
        PlayTurns(2);
    }
    return 0;
}
