#pragma once

#include <string_view>

#include "core/maths/vec3.h"
#include "core/ref.h"

class PPlanarBitmap;

// What `PPolyset::ConvertTextures` is to do.
struct TextureConversionOptions {
    bool forceBump = false;    // emboss the texture itself when it has no bump image
    bool forceImport = false;  // ignore the cached bitmaps
    bool noBump = false;
};

inline TextureConversionOptions ConversionOptions;
inline Vec3 EmbossLightDirection{-1, 1, 1};
inline int EmbossStrength = 4;

// The image of that name in the working directory, reduced to 8 bits, or null. The result is cached beside the image.
// Afterwards bitmaps are realised in the default palette, whatever the target was before.
Ref<PPlanarBitmap> ImportTexture(std::string_view path, bool forceImport, bool quiet);
