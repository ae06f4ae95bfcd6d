// Switches of the console that change how ships behave. The session sets the first two when a game starts.
#pragma once

inline bool AcidSwitch = true;     // the acid lake hurts
inline bool CounterSwitch = true;  // without it stores neither fall nor rise, and every shot is allowed
inline bool IamAiSwitch = false;   // human ships get the computer's ratings and aim
inline bool BossSwitch = false;    // players who enter from now on look like bosses
