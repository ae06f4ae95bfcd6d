#pragma once

#include <cstdint>

struct RasterTexture {
    const std::uint8_t* texels = nullptr;
    int bytesPerTexel = 1;  // a second byte is the texel's embossed brightness
    int log2Width = 0;
    int uMask = 0;  // width - 1
    int vMask = 0;  // height - 1
};

// How triangles are to be filled. The first row that the render flags match gives a pixel's colour, where `a` is the
// attribute, `t` the texel and `d` the pixel already there:
//
//   ramp                      shades[a], mixed with d through `rampMix`
//   textured, Gouraud or lit  shades[a][t]
//   textured                  t
//   Gouraud and additive      shades[a][d]: the triangle lightens or darkens what is behind it
//   Gouraud                   shades[a]
//   anything else             a
//
// In the other rows the additive flag adds the colour to d. The tables are borrowed until the frame has been drawn.
struct RasterState {
    std::uint32_t flags = 0;
    const std::uint8_t* shades = nullptr;   // 64 entries, or 64 rows of 256
    const std::uint8_t* rampMix = nullptr;  // 256 rows of 256
    RasterTexture texture;
};
