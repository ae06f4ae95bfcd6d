#include "imaging/tools/texture_pages.h"

#include <sstream>
#include <string>
#include <vector>

#include "core/console/streams.h"
#include "host/files/files.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/colour/reserved_colours.h"
#include "imaging/tools/page_view.h"

namespace {

using Block = std::array<const std::uint8_t*, 4>;

constexpr const char* kFaderFile = "fader.txt";
constexpr const char* kCheckLogFile = "logerr.txt";
constexpr std::size_t kLongestFaderLine = 343;
constexpr Colour kDefaultGrey{210, 210, 210};

struct FadeStage {
    int level;
    int set;
    float weight;       // the grey's share
    const char* check;  // how the check log names the stage; null if it is not checked
};

constexpr FadeStage kFadeStages[] = {
    {2, 1, 0.37f, " (CCMaps check 1.0)"},
    {2, 3, 0.67f, " (CCMaps check 1.0)"},
    {2, 2, 0.52f, " (CCMaps check 1.1)"},
    {2, 0, 0.22f, " (CCMaps check 1.2)"},
    {1, 0, 0.1f, nullptr},
};
constexpr const char* kReductionCheck = "(CCMaps check 0)";

Colour ReadGrey() {
    std::istringstream file{host::ReadTextFile(kFaderFile).value_or("")};
    std::string line;
    std::getline(file, line);
    line.resize(std::min(line.size(), kLongestFaderLine));
    int red = 0, green = 0, blue = 0;
    if (!(std::istringstream{line} >> red >> green >> blue)) return kDefaultGrey;
    return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
}

// In double, where the sum is exact: the grey itself must not fade to one step darker.
Colour Fade(Colour colour, Colour grey, double weight) {
    const auto mix = [=](int from, int to) { return static_cast<std::uint8_t>(weight * to + (1 - weight) * from); };
    return {mix(colour.red, grey.red), mix(colour.green, grey.green), mix(colour.blue, grey.blue)};
}

std::uint8_t Mean(const Block& block, int plane) {
    return static_cast<std::uint8_t>((block[0][plane] + block[1][plane] + block[2][plane] + block[3][plane]) / 4);
}

void ReduceRgb(const Block& block, std::uint8_t* pixel) {
    for (int channel = 0; channel < kRgbBytes; ++channel) pixel[channel] = Mean(block, channel);
}

PageView<std::uint8_t> ViewOf(PPlanarBitmap& page) { return {page.Pixels(), page.Width(), page.BytesPerPixel()}; }

// Calls fade(pixel, grey, stage) for every pixel of the reduced levels.
template <class FadePixel>
void FadeLevels(PPlanarBitmap& page, int levels, FadePixel fade) {
    const Colour grey = ReadGrey();
    for (const FadeStage& stage : kFadeStages) {
        if (stage.level > levels) continue;
        const PageLevel level = ViewOf(page).Level(stage.level, stage.set);
        level.ForEachPixel([&](int x, int y) { fade(level.At(x, y), grey, stage); });
    }
}

bool FadeTrueColour(PPlanarBitmap& image, int side, int levels, std::string_view tool) {
    if (levels <= 0) return true;
    if (!GrowIntoPage(image, side, image.HasRgbPixels(), tool, "true-colour image")) return false;
    ViewOf(image).BuildLevels(std::min(levels, kBuiltTextureLevels), ReduceRgb);
    FadeLevels(image, levels, [](std::uint8_t* pixel, Colour grey, const FadeStage& stage) {
        StoreRgb(Fade(LoadRgb(pixel), grey, stage.weight), pixel);
    });
    return true;
}

bool IsCode(const std::uint8_t* pixel) { return pixel[kColourPlane] < kReservedColourCount; }

std::uint8_t NearestTerrainColour(const PPalette& palette, Colour colour, const char* check) {
    const std::uint8_t index = palette.NearestInRange(colour, kReservedColourCount, kLastPaletteIndex);
    if (check && index < kReservedColourCount) {
        host::AppendToFile(kCheckLogFile, Format("Got color %d as being in range 16-255 ...%s\n", index, check));
    }
    return index;
}

// The highest texture code in a block stands for all of it; a block without one is averaged.
void ReduceCodedTerrain(const PPalette& palette, const Block& block, std::uint8_t* pixel) {
    const std::uint8_t* highest = nullptr;
    for (const std::uint8_t* candidate : block) {
        if (IsCode(candidate) && (!highest || candidate[kSecondPlane] > highest[kSecondPlane])) highest = candidate;
    }
    if (highest) {
        pixel[kColourPlane] = highest[kColourPlane];
        pixel[kSecondPlane] = highest[kSecondPlane];
        return;
    }
    Vec3 sum;
    for (const std::uint8_t* source : block) sum += UnpackColour(palette.ColourAt(source[kColourPlane]));
    pixel[kColourPlane] = NearestTerrainColour(palette, PackColour(sum / 4), kReductionCheck);
    pixel[kSecondPlane] = Mean(block, kSecondPlane);
}

}  // namespace

bool GrowIntoPage(PPlanarBitmap& image, int side, bool suitable, std::string_view tool, std::string_view what) {
    if (!suitable || !image.HasPixels() || image.Width() != side || image.Height() != side) {
        ConsoleErr << tool << " needs a " << side << " x " << side << " " << what << "\n";
        return false;
    }
    image.SetHeight(side + side / 2);
    return true;
}

bool FadeTexture(PPlanarBitmap& image, int levels) {
    return FadeTrueColour(image, kTexturePageSide, levels, "FadeTexture");
}

bool FadeTexture256(PPlanarBitmap& image, int levels) {
    return FadeTrueColour(image, 2 * kTexturePageSide, levels, "FadeTexture256");
}

bool FadeTextureChecked(PPlanarBitmap& image, int levels) {
    if (levels <= 0) return true;
    const bool suitable = image.Palette() && image.BytesPerPixel() == 2;
    if (!GrowIntoPage(image, kTexturePageSide, suitable, "FadeTextureChecked", "palettised image of two planes")) {
        return false;
    }
    const PPalette& palette = *image.Palette();
    ViewOf(image).BuildLevels(std::min(levels, kBuiltTextureLevels), [&](const Block& block, std::uint8_t* pixel) {
        ReduceCodedTerrain(palette, block, pixel);
    });
    FadeLevels(image, levels, [&](std::uint8_t* pixel, Colour grey, const FadeStage& stage) {
        if (IsCode(pixel)) return;
        const Colour faded = Fade(palette.ColourAt(pixel[kColourPlane]), grey, stage.weight);
        pixel[kColourPlane] = NearestTerrainColour(palette, faded, stage.check);
    });
    return true;
}

bool BuildTexturePyramid(PPlanarBitmap& image, int levels) {
    if (levels <= 0) return true;
    if (!GrowIntoPage(image, kTexturePageSide, image.BytesPerPixel() == 1, "BuildTexturePyramid", "8-bit image")) {
        return false;
    }
    ViewOf(image).BuildLevels(std::min(levels, kBuiltTextureLevels),
                              [](const Block& block, std::uint8_t* pixel) { *pixel = Mean(block, 0); });
    return true;
}

void SmoothBitmap(PPlanarBitmap& bitmap, float centreWeight) {
    if (!bitmap.HasPixels() || bitmap.BytesPerPixel() != 1) return;
    // A neighbour's share inside the picture, on its border and in a corner.
    constexpr float kShares[] = {0.125f, 0.2f, 0.33333334f};
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const std::vector<std::uint8_t> before(bitmap.PixelBlock().begin(), bitmap.PixelBlock().end());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int around = 0;
            ForEachNeighbour(x, y, width, height, [&](int column, int row) { around += before[row * width + column]; });
            const double share = kShares[(x == 0 || x == width - 1) + (y == 0 || y == height - 1)];
            const double weight = centreWeight;
            *bitmap.PixelAt(x, y) = PackChannel(weight * before[y * width + x] + (1 - weight) * share * around);
        }
    }
}
