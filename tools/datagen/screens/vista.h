#pragma once

#include "datagen/kit/drawing/canvas.h"

namespace datagen {

// A valley seen from its floor, for the slides. They have palettes of their own, so any colours will do.
struct Vista {
    std::uint32_t seed;
    Gradient sky;  // from the horizon up
    Rgba litCloud, shadedCloud;
    Point sun;  // as fractions of the picture
    Rgba sunlight, skylight;
    Gradient ground, rock;
    Gradient river;
    bool molten = false;  // the river gives its own light; otherwise it mirrors the sky
};

extern const Vista kMarshVista, kSnowVista, kCanyonVista, kVolcanoVista, kDuskVista;

// The horizon lies a little below the middle.
Canvas PaintVista(const Vista& vista, int width, int height);

}  // namespace datagen
