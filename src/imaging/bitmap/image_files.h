#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "imaging/bitmap/bitmap.h"

// The foreign image formats: TGA (colour-mapped, true-colour or grey, plain or run-length coded) and PIX.

inline constexpr std::string_view kTgaExtension = "tga";
inline constexpr std::string_view kPixExtension = "pix";

// What an Import answers when it fails.
inline constexpr std::string_view kUnsupportedFormat = "Not supported input format";
inline constexpr std::string_view kImportFailed = "Error during import";

struct DecodedImage {
    BitmapKind kind = BitmapKind::kEmpty;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    ByteBuffer pixels;  // as a plain bitmap holds them
    std::vector<Colour> colourMap;
    bool cutShort = false;  // the pixels that the file lacks are 0
};

// Both give nothing for a header that is incomplete, of an unknown type or of an absurd size.
std::optional<DecodedImage> DecodeTga(ByteSpan file);
std::optional<DecodedImage> DecodePix(ByteSpan file);

// The first plane and the palette of a plain bitmap that has both.
ByteBuffer EncodeTga(const PBitmap& bitmap);
