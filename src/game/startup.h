#pragma once

// Turns the bare engine into the running game. False when it gave up; it has then asked to quit.
bool GameStartup();

// Deletes whatever the start-up made.
void GameShutdown();

// Whether a game session runs, rather than the front end.
bool IsGameRunning();
