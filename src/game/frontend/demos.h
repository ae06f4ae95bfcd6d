// The demos, which are recordings played in turn, and the console commands that make such recordings.
#pragma once

#include "core/ref.h"
#include "game/frontend/recorder/recorder.h"

// The recording being made or played, if any.
inline Ref<SKRecorder> CurrentRecord;

// Loads the next demo, chooses its stage and pilots and sets DemoPlaying; the caller then starts the game. False, with
// DemoPlaying clear, when the demo cannot be loaded.
bool PlayNextDemo();

// Closes the menu for the next demo's stage intro. False, with the menu left open, when the demo cannot be loaded.
bool StartDemoFromMenu();

void StopDemo();
