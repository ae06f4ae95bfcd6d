#include <cmath>

#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/colour/reserved_colours.h"

namespace {

ByteBuffer HeightMap(const PBitmap& bitmap) {
    ByteBuffer heights(bitmap.PixelBlock().begin(), bitmap.PixelBlock().end());
    if (bitmap.Kind() != BitmapKind::kPalettised || !bitmap.Palette()) return heights;
    for (std::uint8_t& height : heights) {
        const Colour colour = bitmap.Palette()->ColourAt(height);
        height = static_cast<std::uint8_t>((colour.red + colour.green + colour.blue) / 3);
    }
    return heights;
}

// The light that falls on the relief at `centre`, whose slopes are taken over its 3 x 3 neighbourhood.
int ShadeRelief(const std::uint8_t* centre, int pitch, const Vec3& light, int flatness) {
    int slopeX = 0;
    int slopeY = 0;
    for (int across = -1; across <= 1; ++across) {
        slopeX += centre[across * pitch - 1] - centre[across * pitch + 1];
        slopeY += centre[across + pitch] - centre[across - pitch];
    }
    if (slopeX == 0 && slopeY == 0) return ToInt(light.z);
    const double facing = double{light.x} * slopeX + double{light.y} * slopeY + double{light.z} * flatness;
    return ToInt(std::max(facing, 0.0) / std::sqrt(slopeX * slopeX + slopeY * slopeY + flatness * flatness));
}

}  // namespace

bool PPlanarBitmap::PairsWith(const PBitmap& other) const {
    return HasPixels() && other.HasPixels() && !other.IsCoded() && other.Width() == Width() &&
           other.Height() == Height();
}

void PPlanarBitmap::MapReservedColours(const PBitmap& source) {
    if (!PairsWith(source) || !source.HasRgbPixels()) return;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            const std::uint8_t index = ReservedColourIndex(source.RgbAt(x, y));
            if (index != kNotReserved) PixelAt(x, y)[kColourPlane] = index;
        }
    }
}

void PPlanarBitmap::AddPlane(const PBitmap& other) {
    if (!PairsWith(other) || BytesPerPixel() > 2 || !IsSoundSize(Width(), Height(), 2)) return;
    ByteBuffer block;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) block.insert(block.end(), {*PixelAt(x, y), *other.PixelAt(x, y)});
    }
    Assign(Kind(), Width(), Height(), 2, std::move(block));
}

void PPlanarBitmap::Transpose() {
    if (!HasPixels() || Width() != Height()) return;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < y; ++x) std::swap_ranges(PixelAt(x, y), PixelAt(x, y) + BytesPerPixel(), PixelAt(y, x));
    }
}

void PPlanarBitmap::Emboss(const Vec3& lightDirection, int depth, int bits) {
    constexpr int kSmallestSide = 3;
    constexpr int kSteepestSlope = 6 * 255;
    constexpr float kLightScale = 255.9f;
    if (!HasPixels() || BytesPerPixel() != 1 || depth <= 0 || std::min(Width(), Height()) < kSmallestSide) return;

    const ByteBuffer heights = HeightMap(*this);
    const Vec3 scaled = lightDirection * kLightScale;
    const Vec3 light{std::trunc(scaled.x), std::trunc(scaled.y), std::trunc(scaled.z)};
    const int shift = std::clamp(bits, 8, 32) - 8;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            // The border is shaded like its inner neighbours.
            const int inner = std::clamp(y, 1, Height() - 2) * Width() + std::clamp(x, 1, Width() - 2);
            const int shade = ShadeRelief(&heights[inner], Width(), light, kSteepestSlope / depth);
            *PixelAt(x, y) = static_cast<std::uint8_t>(shade >> shift);
        }
    }
}
