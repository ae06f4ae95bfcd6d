#pragma once

#include <optional>

#include "core/console/console.h"
#include "host/display/window.h"

// Owns the developer console, hands it the window's keys and keeps its picture up to date.
class ConsoleView {
public:
    // Takes its picture off the window, which would otherwise keep the keyboard from the game.
    ~ConsoleView();

    bool IsVisible() const { return console_.IsVisible(); }
    void Show() { console_.Show(true); }

    void Handle(const host::Event& event);
    void Refresh();

private:
    PConsole console_;
    int scroll_ = 0;                         // rows back from the newest
    std::optional<unsigned> drawnRevision_;  // nothing when the picture is out of date
};
