#pragma once

#include "platform/display/memory_screen.h"

// The screen that the player sees. It starts windowed and has no buffer until the first SetMode.
// A frame is: Clear, Lock, drawing, Unlock, on-screen text, Flip. The buffer keeps its contents across a Flip.
class PDisplay final : public MemoryScreen {
public:
    PDisplay();
    ~PDisplay() override;

    void SetPalette(ScreenPalette* palette, const Vec3& scale = {},
                    PaletteScaling scaling = PaletteScaling::kNone) override;

    // Shows the buffer in the window.
    void Flip();

    // This is the game's view of things, whatever the real window does. Going full screen hides the cursor and takes
    // the nearest display mode.
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const { return fullScreen_; }

    // Makes the frame and depth buffers anew, at the size that they have.
    void UpdateClientRect();

    // The game clears these two to hold the picture while it loads.
    bool FlipEnabled = true;
    bool PaletteEnabled = true;

private:
    bool fullScreen_ = false;
};

inline PDisplay* CurrentDisplay = nullptr;
