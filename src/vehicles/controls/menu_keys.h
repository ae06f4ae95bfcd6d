#pragma once

class ShipControls;

// The keys with which the local player leaves the fight for a moment or for good: menu, help, music, save and quit.
// Each press acts once, and no other counts until all of them have been let go.
class MenuKeys {
public:
    void Update(ShipControls& controls, bool shipAlive);

private:
    bool armed_ = true;
};

// What the keys have in common with the menu's items.
void ShowKeyHelp();
void ToggleMusic();
void ReturnToMenu();
