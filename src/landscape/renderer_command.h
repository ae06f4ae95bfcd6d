#pragma once

#include <string_view>
#include <utility>

#include "core/console/command.h"
#include "landscape/renderer.h"

// A console command's handler from one that needs the current landscape renderer.
template <class Action>
PCommand::Handler OnRenderer(Action action) {
    return [action = std::move(action)](const StringArray& args) {
        if (CurrentLandscapeRenderer) {
            action(*CurrentLandscapeRenderer, args);
        } else {
            ConsoleOut << "No landscape renderer launched\n";
        }
    };
}

// Takes nothing but "on" and "off". Anything else is answered on the console and leaves `value` alone.
inline bool ReadStrictSwitch(const String& word, bool& value) {
    if (word != "on" && word != "off") {
        ConsoleOut << "Syntax error\n";
        return false;
    }
    value = word == "on";
    return true;
}
