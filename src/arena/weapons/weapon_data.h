// The meshes and pictures of all eight weapons, held for the length of a game so that no shot has to wait for a file.
#pragma once

// Needs the scene. What cannot be found is passed over.
void LoadWeaponData();

// Safe when nothing is loaded.
void UnloadWeaponData();
