#include "game/startup.h"
#include "platform/shell.h"

int main(int argc, char** argv) {
    PShell shell{{GameStartup, GameShutdown}, JoinArguments({argv + 1, argv + argc})};
    return shell.Run();
}
