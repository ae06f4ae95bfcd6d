#include "landscape/sky.h"

#include <algorithm>

#include "core/console/command.h"
#include "core/maths/bin_angle.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "landscape/renderer.h"
#include "platform/display/screen.h"
#include "scene/camera.h"
#include "world/terrain/landscape.h"

namespace {

// Where the picture lies while `SkyX` and `SkyY` are 0.
constexpr int kPixelsToTheRight = 640;
constexpr int kRowsBelowHorizon = 40;

int Modulo(std::int64_t value, int modulus) { return static_cast<int>((value % modulus + modulus) % modulus); }

bool IsUsable(const PPlanarBitmap* picture) {
    return picture && picture->HasPixels() && picture->BytesPerPixel() == 1 && picture->Height() >= 2;
}

// The picture column at the left edge of the screen.
int LeftColumn(const PLandscapeRenderer& renderer) {
    const std::int64_t heading = static_cast<std::uint16_t>(renderer.Camera().Angles().y);
    const int period = renderer.SkyPeriod();
    const std::int64_t ahead = heading * period / kFullTurn - period / 4;
    return Modulo(ahead - renderer.Width() / 2 + SkyX - kPixelsToTheRight, period);
}

int MirroredRow(std::int64_t row, int height) {
    const int lastRow = height - 1;
    const int phase = Modulo(row, 2 * lastRow);
    return phase < lastRow ? phase : 2 * lastRow - phase;
}

// Copies from a picture row, which repeats sideways.
void CopyRow(const PPlanarBitmap& picture, int row, int column, std::span<std::uint8_t> target) {
    const std::uint8_t* source = picture.PixelAt(0, row);
    for (column %= picture.Width(); !target.empty(); column = 0) {
        const auto count = std::min<std::size_t>(picture.Width() - column, target.size());
        std::copy_n(source + column, count, target.begin());
        target = target.subspan(count);
    }
}

void AdjustSky(const StringArray& args) {
    if (args.Count() == 2) {
        SkyX = ParseInt(args[0]);
        SkyY = ParseInt(args[1]);
    } else if (args.Count() == 0) {
        ConsoleOut << "Sky is now at " << SkyX << "x" << SkyY << "\n";
    } else {
        ConsoleOut << "Syntax error\n";
    }
}

const PCommand kAdjustSky{"lnd_adjust_sky", "[x,y] Adjusts sky position", AdjustSky};

}  // namespace

void DrawSky(const PLandscapeRenderer& renderer, std::span<std::uint8_t> area) {
    DrawSky(renderer, area, 0, renderer.Width() - 1);
}

void DrawSky(const PLandscapeRenderer& renderer, std::span<std::uint8_t> area, int firstColumn, int lastColumn) {
    if (area.empty() || lastColumn < firstColumn) return;
    const PLandscape& landscape = *renderer.Landscape();
    const PPlanarBitmap* picture = landscape.sky.Get();
    const bool usable = IsUsable(picture);
    const int pictureColumn = LeftColumn(renderer) + firstColumn;
    const std::size_t width = lastColumn - firstColumn + 1;
    const int pitch = renderer.Screen().Pitch();

    std::int64_t rowsOfPicture = std::int64_t{renderer.Height() - renderer.HorizonRow() + kRowsBelowHorizon} - SkyY;
    for (std::size_t offset = firstColumn; offset < area.size(); offset += pitch, --rowsOfPicture) {
        const std::span<std::uint8_t> row = area.subspan(offset, std::min(width, area.size() - offset));
        if (usable && rowsOfPicture > 0) {
            CopyRow(*picture, MirroredRow(picture->Height() - rowsOfPicture, picture->Height()), pictureColumn, row);
        } else {
            std::ranges::fill(row, landscape.skyColour);
        }
    }
}
