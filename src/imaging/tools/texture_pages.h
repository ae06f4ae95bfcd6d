#pragma once

#include <array>

class PPlanarBitmap;

// A texture page is a square image with half as many rows again below it. Those hold the image at half size (level 1)
// and four copies at quarter size (level 2), one for each depth-cue set, faded more and more towards a grey.

inline constexpr int kTexturePageSide = 128;
inline constexpr int kTexturePageSets = 4;
inline constexpr int kTexturePageLevels = 8;

// [set][level]: where the level's top-left pixel lies, as row * row length + column. Only levels up to 2 are built.
using TexturePageLayout = std::array<std::array<int, kTexturePageLevels>, kTexturePageSets>;

constexpr TexturePageLayout MakeTexturePageLayout(int side) {
    constexpr int kRowsAndColumns[kTexturePageSets][kTexturePageLevels][2] = {
        {{0, 0}, {128, 0}, {128, 64}, {128, 96}, {128, 112}, {128, 120}, {128, 124}, {128, 126}},
        {{0, 0}, {128, 0}, {160, 64}, {144, 96}, {136, 112}, {132, 120}, {130, 124}, {129, 126}},
        {{0, 0}, {128, 0}, {160, 96}, {144, 112}, {136, 120}, {132, 124}, {130, 126}, {129, 127}},
        {{0, 0}, {128, 0}, {128, 96}, {128, 96}, {128, 112}, {128, 120}, {128, 124}, {128, 126}},
    };
    TexturePageLayout layout{};
    for (int set = 0; set < kTexturePageSets; ++set) {
        for (int level = 0; level < kTexturePageLevels; ++level) {
            const auto& [row, column] = kRowsAndColumns[set][level];
            layout[set][level] = (row * side + column) * (side / kTexturePageSide);
        }
    }
    return layout;
}

inline constexpr TexturePageLayout TexturePageOrigins = MakeTexturePageLayout(kTexturePageSide);
inline constexpr TexturePageLayout TexturePageOrigins256 = MakeTexturePageLayout(2 * kTexturePageSide);

// The page builders turn an image into a page in place. More than 2 levels count as 2, and 0 levels change nothing. An
// image of another size or depth than the one named gets an error line and false, and stays as it was. The grey is the
// three numbers on the first line of "fader.txt" in the working directory, or else 210.
inline constexpr int kAllTextureLevels = 7;

// 128 x 128, true colour.
bool FadeTexture(PPlanarBitmap& image, int levels);

// 256 x 256, true colour.
bool FadeTexture256(PPlanarBitmap& image, int levels);

// 128 x 128, palettised, with the altitude as second plane. Texture codes (the reserved indices) are neither mixed nor
// faded. A colour that turns into a code by accident is reported in "logerr.txt".
bool FadeTextureChecked(PPlanarBitmap& image, int levels);

// 128 x 128, one byte a pixel: altitudes, which are not faded.
bool BuildTexturePyramid(PPlanarBitmap& image, int levels);

// Carries the texture codes that a 128 x 128 true-colour image marks in ReservedColours down into the reduced levels,
// where they grow by a pixel, and raises the altitudes of `tilePage` (from FadeTextureChecked) under the new borders.
// The code image becomes a page, ready for MapReservedColours.
bool GenerateTexture(PPlanarBitmap& codeImage, int levels, PPlanarBitmap& tilePage);

// Ends the texture processing of a tile. Nothing is left to do by then.
inline void TextureStepDone(PPlanarBitmap&) {}

// Mixes each pixel of a one-byte bitmap of any size with the mean of its neighbours.
void SmoothBitmap(PPlanarBitmap& bitmap, float centreWeight);
