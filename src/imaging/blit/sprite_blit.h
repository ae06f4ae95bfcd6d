#pragma once

#include <cstdint>

class PBitmap;
class PColorLut;
class PScreen;
struct Exposure;

// Pixel modes of the sprite blitter. A translucency table outranks kDepthCue, which outranks kFiltered and
// kTranslucentRuns. A mode whose colour table or depth buffer does not exist is drawn as if its flag were clear.
namespace BlitFlags {

inline constexpr std::uint32_t kTranslucentRuns = 0x100;  // coded sources: average such runs with the background
inline constexpr std::uint32_t kFiltered = 0x200;         // mix neighbouring pixels when scaling
inline constexpr std::uint32_t kDisplaced = 0x400;        // with a table: blend with the background further right
inline constexpr std::uint32_t kDepthCue = 0x800;         // remap through the "DepthCueing" table
inline constexpr std::uint32_t kColourKey = 0x1000;       // unfiltered plain sources: leave out kTransparentColour
inline constexpr std::uint32_t kDepthTest = 0x2000;       // draw only where DepthBuffer holds at least `depth`

}  // namespace BlitFlags

inline constexpr std::uint8_t kTransparentColour = 161;

// The screen that sprites are drawn into. The game view sets it once and every overlay sets it again; scene sprites
// rely on whatever was set last.
inline PScreen* SpriteTarget = nullptr;

// The frame buffer as last locked for drawing the scene. The blitter falls back on it when its target will not lock.
inline std::uint8_t* ScreenBase = nullptr;

// One sprite to be drawn.
struct PSpriteBlit {
    const PBitmap* source = nullptr;          // plain or run-length coded, one byte a pixel
    std::uint32_t flags = 0;                  // BlitFlags; other bits are ignored
    const PColorLut* translucency = nullptr;  // indexed (sprite pixel, background pixel)
    int displacement = 0;                     // pixels, for kDisplaced
    float x = 0;                              // where the hot spot lands, in pixels
    float y = 0;
    float zoom = 1;  // clamped to 0.25 ... 4
    std::uint8_t depthCueLevel = 0;
    int hotX = 0;  // in source pixels
    int hotY = 0;
    std::uint32_t depth = 0;

    // These set the source and its hot spot. An exposure also multiplies its own scale into the zoom.
    void ShowCentred(const PBitmap* bitmap);
    void Show(const Exposure& exposure);
};

// Draws into SpriteTarget, clipped to it. Whatever cannot be drawn is left out without a message.
void DrawSprite(const PSpriteBlit& blit);
