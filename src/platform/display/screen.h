#pragma once

#include <cstdint>
#include <string_view>

#include "core/maths/vec3.h"
#include "host/display/picture.h"

// What a screen needs of a palette in order to show it. PPalette is the one kind, so a static_cast leads back to it.
class ScreenPalette {
public:
    virtual int ShownColourCount() const = 0;
    virtual host::Rgb ShownColour(int index) const = 0;

    // Add and drop the screen's reference.
    virtual void HoldForScreen() = 0;
    virtual void ReleaseFromScreen() = 0;

protected:
    ~ScreenPalette() = default;
};

// What PScreen::SetPalette does with its scale, whose x, y and z belong to red, green and blue.
enum class PaletteScaling { kNone, kAdd, kMultiply };

// A frame buffer of 8-bit palette indices. The screen made last is the CurrentScreen until it is destroyed.
class PScreen {
public:
    PScreen();
    PScreen(const PScreen&) = delete;
    PScreen& operator=(const PScreen&) = delete;
    virtual ~PScreen();

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Bytes from one row to the next.
    virtual int Pitch() const = 0;
    virtual int BitsPerPixel() const = 0;

    // The first pixel, or null when there is no buffer. Locks may nest. The pointer holds until the mode changes.
    virtual std::uint8_t* Lock() = 0;
    virtual void Unlock() = 0;

    // Shows the palette and keeps a reference to it. Null does nothing.
    virtual void SetPalette(ScreenPalette* palette, const Vec3& scale = {},
                            PaletteScaling scaling = PaletteScaling::kNone) = 0;
    virtual ScreenPalette* Palette() const = 0;

    // The palette survives; pixel and depth pointers do not.
    virtual bool SetMode(int width, int height, int bitsPerPixel) = 0;

    // On-screen text in the built-in font: see PScreenTextBuf.
    virtual void Print(std::string_view text) = 0;
    virtual void SetTextCursor(int column, int row) = 0;
};

inline PScreen* CurrentScreen = nullptr;

// One depth for every four bytes of the frame buffer: pixel (x, y) has entry (y * pitch + x) / 4. Only the landscape
// renderer writes it. A screen publishes its own here at every change of mode; null when there is none.
inline std::uint32_t* DepthBuffer = nullptr;

// What a new depth buffer holds: anything may be drawn over it.
inline constexpr std::uint32_t kFarthestDepth = 0xFFFFFFFF;
