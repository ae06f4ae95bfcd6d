#include "game/startup.h"

#include <memory>

#include "host/machine.h"
#include "host/system.h"
#include "host/window.h"
#include "platform/display/display.h"
#include "platform/input/input.h"
#include "platform/shell.h"

namespace {

std::unique_ptr<PDisplay> display;

}  // namespace

bool GameStartup() {
    SetWindowTitle("Skorvadine V1.0");
    if (!host::ClaimDirectory(host::ProgramDirectory())) {
        RequestQuit();
        return false;
    }

    display = std::make_unique<PDisplay>();
    display->SetMode(320, 240, 8);
    display->SetFullScreen(!host::IsCtrlHeldAtStartUp());
    display->Flip();

    InputInit();
    host::MainWindow().Show();
    Shell->SetConsoleKeys("q57opentoad");
    return true;
}

void GameShutdown() { display.reset(); }
