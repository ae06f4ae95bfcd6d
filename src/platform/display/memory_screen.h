#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/display/picture.h"
#include "platform/display/screen.h"

// A screen that is shown nowhere, with its depth buffer. Tools and tests draw on it; PDisplay puts it in the window.
class MemoryScreen : public PScreen {
public:
    // Has no buffer until the first SetMode.
    MemoryScreen() = default;
    MemoryScreen(int width, int height);
    ~MemoryScreen() override;

    int Width() const override { return picture_.width; }
    int Height() const override { return picture_.height; }
    int Pitch() const override { return picture_.width; }
    int BitsPerPixel() const override { return 8; }

    std::uint8_t* Lock() override;
    void Unlock() override {}

    void SetPalette(ScreenPalette* palette, const Vec3& scale = {},
                    PaletteScaling scaling = PaletteScaling::kNone) override;
    ScreenPalette* Palette() const override { return palette_; }

    bool SetMode(int width, int height, int bitsPerPixel) override;

    void Print(std::string_view text) override;
    void SetTextCursor(int column, int row) override;

    // Fills the buffer with colour 0. The depths stay.
    void Clear();

    std::uint8_t& At(int x, int y) { return picture_.pixels[y * Pitch() + x]; }
    std::span<std::uint8_t> Pixels() { return picture_.pixels; }
    std::span<std::uint32_t> Depths() { return depths_; }

    // The pixels with the colours as last set and scaled, as host::scripted::WritePng takes them.
    const host::Picture& Picture() const { return picture_; }
    host::Picture& Picture() { return picture_; }
    std::uint8_t NearestColour(host::Rgb colour) const;

private:
    host::Picture picture_;
    std::vector<std::uint32_t> depths_;
    ScreenPalette* palette_ = nullptr;  // holds a reference
};
