#pragma once

#include "imaging/bitmap/planar_bitmap.h"

// One index for each pixel of a true-colour or palettised bitmap, chosen among the entries first ... last of `target`
// by the bitmap's conversion mode. Palettised pixels below the bitmap's colour count keep their index.
ByteBuffer MapOntoPalette(const PPlanarBitmap& bitmap, const PPalette& target, int first, int last);
