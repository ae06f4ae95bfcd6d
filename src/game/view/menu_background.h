#pragma once

#include <cstdint>

#include "core/ref.h"

class PPlanarBitmap;
class PScreen;

// The front end's backdrop: a light that drifts over a relief. The light is a picture, magnified four times, and the
// relief two more that bend each pixel's look-up in it, downwards and to the right.
class MenuBackground {
public:
    MenuBackground();
    ~MenuBackground();

    // Loads the pictures if need be. False, with nothing drawn, when one is missing or too small for the screen.
    bool Draw(PScreen& screen);

    // The next Draw loads the pictures again, for the palette that is current then.
    void Release();

private:
    void Load();

    Ref<PPlanarBitmap> bendDown_;
    Ref<PPlanarBitmap> bendRight_;
    Ref<PPlanarBitmap> light_;
    bool sought_ = false;
    std::uint16_t horizontalPhase_ = 0;
    std::uint16_t verticalPhase_ = 0;
};
