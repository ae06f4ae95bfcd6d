#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/bitmap/run_codes.h"
#include "imaging/colour/remapping_palette.h"

constexpr Colour Grey(int level) {
    const auto channel = static_cast<std::uint8_t>(level);
    return {channel, channel, channel};
}

// Entry i is grey i, so what a blend should give can be worked out by hand.
inline Ref<PPalette> MakeGreyPalette() {
    Ref<PPalette> palette = CreatePalette();
    for (int index = 0; index < kPaletteSize; ++index) palette->SetColour(index, Grey(index));
    return palette;
}

// Eight reds by eight greens by four blues, each of which maps to itself. It becomes the CurrentRemap.
inline Ref<PRemappingPalette> MakeColourCube() {
    Ref<PRemappingPalette> palette = PRemappingPalette::Class.Create();
    const auto level = [](int step, int top) { return static_cast<std::uint8_t>(step * 255 / top); };
    for (int index = 0; index < kPaletteSize; ++index) {
        palette->SetColour(index, {level(index >> 5, 7), level(index >> 2 & 7, 7), level(index & 3, 3)});
    }
    palette->BuildRemapTable();
    return palette;
}

// The pixels are repeated until they fill the bitmap.
inline Ref<PPlanarBitmap> MakeBitmap(int width, int height, const ByteBuffer& pixels,
                                     BitmapKind kind = BitmapKind::kNoPalette, int bytesPerPixel = 0) {
    Ref<PPlanarBitmap> bitmap = CreatePlanarBitmap();
    bitmap->Create(width, height, kind, bytesPerPixel);
    for (int at = 0; at < bitmap->PixelBytes(); ++at) bitmap->Pixels()[at] = pixels[at % pixels.size()];
    return bitmap;
}

// A run-length coded rectangle of one colour.
inline Ref<PRlcBitmap> MakeCodedBlock(int width, int height, std::uint8_t colour, PPalette* palette = nullptr) {
    const std::vector<RunKind> kinds(width * height, RunKind::kOpaque);
    Ref<PRlcBitmap> bitmap = CreateRlcBitmap();
    bitmap->Create(width, height, EncodeRuns(width, height, ByteBuffer(kinds.size(), colour), kinds), palette);
    return bitmap;
}

inline ByteBuffer PixelsOf(const PBitmap& bitmap) { return {bitmap.PixelBlock().begin(), bitmap.PixelBlock().end()}; }
