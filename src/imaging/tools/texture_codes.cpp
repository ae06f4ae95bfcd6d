#include <bit>
#include <vector>

#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/colour/reserved_colours.h"
#include "imaging/tools/page_view.h"

namespace {

constexpr int kPageRows = kTexturePageSide + kTexturePageSide / 2;
constexpr Colour kNoCodeColour{128, 128, 128};

// The texture codes that a pixel of some level stands for.
struct Codes {
    std::uint8_t leading = kNotReserved;  // the one that would be shown if codes did not grow
    std::uint16_t all = 0;                // a bit for each
};

std::vector<Codes> ReduceCodes(const PPlanarBitmap& codeImage, int levels) {
    std::vector<Codes> page(kTexturePageSide * kPageRows);
    const PageView<Codes> view{page.data(), kTexturePageSide};
    const PageLevel image = view.Level(0);
    image.ForEachPixel([&](int x, int y) {
        const std::uint8_t code = ReservedColourIndex(codeImage.RgbAt(x, y));
        if (code != kNotReserved) *image.At(x, y) = {code, static_cast<std::uint16_t>(1 << code)};
    });
    view.BuildLevels(levels, [](const std::array<const Codes*, 4>& block, Codes* pixel) {
        for (const Codes* codes : block) {
            if (pixel->leading == kNotReserved) pixel->leading = codes->leading;
            pixel->all |= codes->all;
        }
    });
    return page;
}

// Lets each code spread to the pixels around it, where the highest code wins. A pixel that changes hands is raised to
// the coded pixels beside it, so that the texture's edge does not sink.
void GrowCodes(PageLevel<Codes> codes, PageLevel<std::uint8_t> colours, PageLevel<std::uint8_t> tile) {
    std::vector<std::uint8_t> altitudes;
    tile.ForEachPixel([&](int x, int y) { altitudes.push_back(tile.At(x, y)[kSecondPlane]); });

    codes.ForEachPixel([&](int x, int y) {
        unsigned near = codes.At(x, y)->all;
        std::uint8_t altitude = altitudes[y * codes.size + x];
        ForEachNeighbour(x, y, codes.size, codes.size, [&](int column, int row) {
            const Codes& neighbour = *codes.At(column, row);
            near |= neighbour.all;
            if (neighbour.all) altitude = std::max(altitude, altitudes[row * codes.size + column]);
        });
        if (!near) return;
        const int code = static_cast<int>(std::bit_width(near)) - 1;
        StoreRgb(ReservedColours[code], colours.At(x, y));
        if (code != codes.At(x, y)->leading) tile.At(x, y)[kSecondPlane] = altitude;
    });
}

bool IsTilePage(const PPlanarBitmap& page) {
    return page.HasPixels() && page.Width() == kTexturePageSide && page.Height() == kPageRows &&
           page.BytesPerPixel() == 2;
}

}  // namespace

bool GenerateTexture(PPlanarBitmap& codeImage, int levels, PPlanarBitmap& tilePage) {
    if (levels <= 0) return true;
    if (!GrowIntoPage(codeImage, kTexturePageSide, codeImage.HasRgbPixels() && IsTilePage(tilePage), "GenerateTexture",
                      "true-colour image and a tile page of two planes")) {
        return false;
    }
    for (int y = kTexturePageSide; y < kPageRows; ++y) {
        for (int x = 0; x < kTexturePageSide; ++x) StoreRgb(kNoCodeColour, codeImage.PixelAt(x, y));
    }

    levels = std::min(levels, kBuiltTextureLevels);
    std::vector<Codes> codePage = ReduceCodes(codeImage, levels);
    const PageView<Codes> codes{codePage.data(), kTexturePageSide};
    const PageView<std::uint8_t> colours{codeImage.Pixels(), kTexturePageSide, codeImage.BytesPerPixel()};
    const PageView<std::uint8_t> tile{tilePage.Pixels(), kTexturePageSide, tilePage.BytesPerPixel()};
    for (int level = 1; level <= levels; ++level) {
        for (int set = 0; set < codes.DistinctSets(level); ++set) {
            GrowCodes(codes.Level(level, set), colours.Level(level, set), tile.Level(level, set));
        }
    }
    return true;
}
