#pragma once

#include <string>

#include "game/frontend/demos.h"
#include "support/console_capture.h"

// Earlier tests may have moved the cycle of demos on. It goes round until the first, which is missing, has been sought,
// so that the next one sought is the second, as in a program that has just started.
inline void RewindDemoCycle(ConsoleCapture& console) {
    while (console.Err().find("xdemo1") == std::string::npos) PlayNextDemo();
    StopDemo();
    console.Clear();
}
