#include "game/startup.h"
#include "host/system/system.h"
#include "platform/shell.h"

int main(int argc, char** argv) {
    host::LetSizeLimitsFailWrites();
    PShell shell{{GameStartup, GameShutdown}, JoinArguments({argv + 1, argv + argc})};
    return shell.Run();
}
