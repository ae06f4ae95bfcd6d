#pragma once

#include <span>
#include <string_view>

#include "core/ref.h"
#include "datagen/kit/colour/palette.h"

class PPlanarBitmap;

// Saves pictures in the game's forms, for the running recipe. Unless a palette is given they use the common colours.
namespace datagen {

// A full rectangle (.btm): textures, portraits, backgrounds. What the canvas leaves clear is black.
void SaveBitmap(std::string_view name, const Canvas& picture, Dither dither = Dither::kNone,
                const Palette& palette = Palette::Common());

// Bytes that loading never remaps (.btm without a palette): displacements, or indices into one world's palette.
void SaveRawBitmap(std::string_view name, const IndexedPicture& bytes);
Ref<PPlanarBitmap> RawBitmap(const IndexedPicture& bytes, int bytesPerPixel = 1);  // the same, not yet saved

// Which pixels of a run-length coded picture are holes.
enum class Holes {
    kWhereClear,  // a cut-out, drawn as it is: less than half covered is a hole, the rest is solid
    kWhereBlack,  // light that the game adds to the screen or takes from it: the picture over black, less the black
};

// A picture with holes (.rbt).
void SaveSprite(std::string_view name, const Canvas& picture, Holes holes = Holes::kWhereClear,
                Dither dither = Dither::kNone);

struct Animation {
    int ticksEach = 256;  // 256 ticks are 40 ms
    float scale = 1;      // world units to the pixel, before the game's own factor
    Holes holes = Holes::kWhereBlack;
    Dither dither = Dither::kNone;
    bool asTextures = false;  // .btm pictures, for a sequence that is put on a mesh
};

// A sequence (.seq) and its pictures NAME_00, NAME_01 and so on, pivoted on their centres. The closing exposure, which
// the game never shows, is added.
void SaveSequence(std::string_view name, std::span<const Canvas> pictures, const Animation& animation = {});

// A palette with the engine's look-up table (.pal).
void SaveRemappingPalette(std::string_view name, const Palette& palette);

// A plain list of colours (.plt).
void SaveColours(std::string_view name, std::span<const Palette::Entry> colours);

}  // namespace datagen
