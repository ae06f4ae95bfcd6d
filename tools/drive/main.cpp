// Plays the game from a script, with no window, devices or waiting. The steps are listed in driver.h.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "drive/driver.h"
#include "game/startup.h"
#include "host/scripted/simulated_clock.h"
#include "host/system/system.h"
#include "platform/shell.h"

int main(int argc, char** argv) {
    host::LetSizeLimitsFailWrites();
    std::span<char* const> arguments{argv + 1, argv + argc};
    if (!arguments.empty() && std::string_view{arguments[0]} == "--realtime") {
        host::scripted::UseRealClock();
        arguments = arguments.subspan(1);
    }
    if (arguments.empty()) {
        std::fputs("usage: " SKORV_GAME_NAME "-drive [--realtime] SCRIPT [console line]\n", stderr);
        return Driver::kBadScript;
    }

    const bool fromInput = std::string_view{arguments[0]} == "-";
    std::ifstream file;
    if (!fromInput) file.open(arguments[0]);
    if (!file) {
        std::fprintf(stderr, "Cannot read the script %s\n", arguments[0]);
        return Driver::kBadScript;
    }

    const std::string startDirectory = std::filesystem::current_path();  // the game is about to leave it
    host::SetProgramName(SKORV_GAME_NAME);
    const int exitCode = [&] {
        PShell shell{{GameStartup, GameShutdown, IsGameRunning}, JoinArguments(arguments.subspan(1))};
        return Driver{shell, startDirectory}.Run(fromInput ? std::cin : file);
    }();
    return host::FinalExitCode(exitCode);  // the shut-down prints too
}
