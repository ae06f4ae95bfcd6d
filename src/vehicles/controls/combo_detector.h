#pragma once

#include <array>

#include "vehicles/controls/ship_controls.h"

// Recognises combination moves in the directions that a pilot steers, frame after frame.
class ComboDetector {
public:
    // Reports a move for as long as its last direction is held. A diagonal never counts as forward or backward.
    ComboMove Feed(float thrust, float strafe, float turn);

private:
    ComboMove Match() const;

    unsigned current_ = 0;
    float heldFrames_ = 0;
    std::array<unsigned, 4> history_{};  // newest first; as long as the longest move needs
};
