#pragma once

#include <string>
#include <system_error>

namespace host {

// What the game may count on. Any computer that runs it has far more than it asks for, so nothing is measured.
struct Machine {
    int processorMegahertz = 1000;
    bool showsPalettes = true;
};

// Tests may stand a poorer machine in its place.
inline Machine ThisMachine;

// One running copy to a directory: the claim holds until the process ends.
enum class DirectoryClaim {
    kClaimed,     // for this process
    kInUse,       // by another running copy
    kUnreadable,  // so that no lock can be had on it
    kUnlockable,  // the system has no lock to give: its file system has none, or it has run out
    kMissing,     // nothing to claim
};

// Says why in `failure` when it is not claimed.
DirectoryClaim ClaimDirectory(const std::string& directory, std::error_code& failure);

// SKORV_CTRL. The real key cannot be read until a window has the focus.
bool IsCtrlHeldAtStartUp();

// SKORV_WINDOW: what the game takes for the full screen is a window on the desktop.
bool StaysInWindow();

}  // namespace host
