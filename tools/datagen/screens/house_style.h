#pragma once

#include <string_view>

#include "datagen/kit/drawing/lettering.h"

// What the logo, the banners, the panel and the slides have in common: steel blue, hot orange and chamfered capitals.
namespace datagen {

// A line in the logo's own heavy capitals. They cover only the words that the pictures use.
Shape Headline(std::string_view text, Point at, const Lettering& lettering);

// A rectangle with its corners cut off.
Shape Chamfered(Point low, Point high, float cut);

// The game's badge: a swept delta, point down, in a broken ring.
struct Badge {
    Badge(Point centre, float radius);

    Shape ring, delta;
};

// Polished metal in the colours of a ramp, mirroring a horizon half-way between two heights.
Paint Chrome(const Gradient& ramp, float top, float bottom);

// The figure in bevelled chrome, with a dark edge of the given width.
void PaintChromed(Canvas& canvas, const Shape& figure, const Gradient& ramp, float edge);

// The name over the badge, about `width` across and two fifths as high.
void PaintLogo(Canvas& canvas, Point centre, float width);

// A four-pointed sparkle.
void PaintGlint(Canvas& canvas, Point centre, float reach);

}  // namespace datagen
