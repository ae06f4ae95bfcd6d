#pragma once

#include <string_view>

#include "datagen/kit/drawing/canvas.h"

// Text for pictures, in the bold sans-serif face that the game's fonts are made from. Bytes are Latin-1.
namespace datagen {

struct Lettering {
    float height = 12;    // of a capital
    float stretch = 1;    // below 1 condenses
    float slant = 0;      // sideways per unit of height; 0.2 is a brisk italic
    float tracking = 0;   // extra space between letters
    float anchor = 0.5f;  // where on the line the given point lies: 0 at its left end, 1 at its right
};

// A line of text as a figure, to be filled, outlined or bevelled like any other. `at` is half-way up the capitals.
// Best from about 10 pixels upwards.
Shape Text(std::string_view text, Point at, const Lettering& lettering);

// One character fitted to the pixel grid, in white, cropped to its ink.
struct Glyph {
    Canvas picture;
    int rise = 0;  // from the base line to the picture's top edge
};
Glyph HintedGlyph(unsigned char character, int emWidth, int emHeight);

// A line in the hand-drawn capitals of data/fonts/small.txt, five pixels high, in white and without a margin.
Canvas SmallText(std::string_view text);

// The picture, one pixel larger all round, with a border of the given colour against everything it shows.
Canvas Bordered(const Canvas& picture, Rgba border = kBlack);

}  // namespace datagen
