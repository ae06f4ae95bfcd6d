#include "platform/display/screen.h"

PScreen::PScreen() { CurrentScreen = this; }

PScreen::~PScreen() {
    if (CurrentScreen == this) CurrentScreen = nullptr;
}
