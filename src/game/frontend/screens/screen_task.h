#pragma once

#include "core/containers/list.h"

// One of the game's full-screen moments. A screen is made with `new` and belongs to the process list from then on: it
// deletes itself when it is over, inside its own step, and then starts whatever follows.
class ScreenTask : public PProcess {
public:
    // Takes every screen away without starting what would have followed it.
    static void DeleteAll();

protected:
    virtual void Step() = 0;

private:
    void Tick() final { Step(); }
};

// The music of the menu and of all the screens but the opening pictures. It repeats.
void PlayMenuMusic();
