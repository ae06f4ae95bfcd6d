// Steering and looking with the mouse, and the keys that set them up.
#pragma once

class OShip;
class ShipControls;

inline bool MouseLookSwitch = false;
inline bool MouseInvertSwitch = true;
inline int MouseStep = 10;

// Divisors: the larger, the slower.
inline float HorizontalMouseSensitivity = 50;
inline float VerticalMouseSensitivity = 50;

// For the local player's ship, once a frame: turns its body and pitches its cameraman's view.
void SteerByMouse(OShip& ship, ShipControls& controls);
