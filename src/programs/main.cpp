#include "game/startup.h"
#include "host/system/system.h"
#include "platform/shell.h"

int main(int argc, char** argv) {
    host::LetSizeLimitsFailWrites();
    const int exitCode = [&] {
        PShell shell{{GameStartup, GameShutdown, IsGameRunning}, JoinArguments({argv + 1, argv + argc})};
        return shell.Run();
    }();
    return host::FinalExitCode(exitCode);  // the shut-down prints too
}
