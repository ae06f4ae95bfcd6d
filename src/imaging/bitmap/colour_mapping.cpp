#include "imaging/bitmap/colour_mapping.h"

#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "core/maths/random.h"

namespace {

// By column, then row.
constexpr float DitherMatrix[4][4] = {{1, 9, 3, 11}, {13, 5, 15, 7}, {4, 12, 2, 10}, {16, 8, 14, 6}};
constexpr float kDitherLevels = 16;

constexpr Vec2 kSmoothingDirections[] = {{1, 0},         {0.7071f, 0.7071f}, {0, 1},          {-0.7071f, 0.7071f},
                                         {0.92f, 0.38f}, {0.38f, 0.92f},     {-0.92f, 0.38f}, {-0.38f, 0.92f}};

bool IsOddSquare(int x, int y) { return (x + y) & 1; }

// A bitmap, and the part of a palette that it is to be drawn with.
struct Mapping {
    const PPlanarBitmap& bitmap;
    const PPalette& target;
    int first;
    int last;
    bool trueColour = bitmap.Kind() == BitmapKind::kTrueColour;
    int width = bitmap.Width();
    int height = bitmap.Height();

    std::uint8_t Nearest(Colour colour) const { return target.NearestInRange(colour, first, last); }
    Vec3 ErrorOf(const Vec3& wanted, std::uint8_t index) const { return wanted - UnpackColour(target.ColourAt(index)); }

    // choose(colour, x, y) gives the index of each pixel that is not reserved, in the order of the scan.
    template <class Choose>
    ByteBuffer Scan(Choose choose, bool serpentine = false) const {
        ByteBuffer indices(width * height);
        for (int y = 0; y < height; ++y) {
            for (int passed = 0; passed < width; ++passed) {
                const int x = serpentine && y % 2 == 1 ? width - 1 - passed : passed;
                const std::uint8_t* pixel = bitmap.PixelAt(x, y);
                std::uint8_t& index = indices[y * width + x];
                if (!trueColour && *pixel < bitmap.ColourCount()) {
                    index = *pixel;
                } else {
                    index = choose(trueColour ? LoadRgb(pixel) : bitmap.Palette()->ColourAt(*pixel), x, y);
                }
            }
        }
        return indices;
    }
};

ByteBuffer MapToNearest(const Mapping& mapping) {
    if (mapping.trueColour) return mapping.Scan([&](Colour colour, int, int) { return mapping.Nearest(colour); });

    // This is how every bitmap is realised, so each source entry is searched for only once.
    std::array<std::uint8_t, kPaletteSize> nearest;
    for (int index = 0; index < kPaletteSize; ++index) {
        nearest[index] = mapping.Nearest(mapping.bitmap.Palette()->ColourAt(index));
    }
    return mapping.Scan([&](Colour, int x, int y) { return nearest[*mapping.bitmap.PixelAt(x, y)]; });
}

ByteBuffer MapWithOrderedDither(const Mapping& mapping) {
    return mapping.Scan([&](Colour colour, int x, int y) {
        const float offset = DitherMatrix[x & 3][y & 3] * mapping.bitmap.ditherStrength / kDitherLevels;
        return mapping.Nearest(PackColour(UnpackColour(colour) + Vec3::All(offset)));
    });
}

ByteBuffer MapWithRowError(const Mapping& mapping) {
    constexpr float kLargestCarry = 128;
    std::vector<Vec3> carries(mapping.height);
    return mapping.Scan([&](Colour colour, int, int y) {
        Vec3& carry = carries[y];
        const Vec3 wanted = UnpackColour(colour) + carry;
        const std::uint8_t index = mapping.Nearest(PackColour(wanted));
        carry = mapping.ErrorOf(wanted, index);
        for (int channel = 0; channel < kRgbBytes; ++channel) {
            if (std::abs(carry[channel]) > kLargestCarry) carry[channel] = 0;
        }
        return index;
    });
}

ByteBuffer MapWithErrorDiffusion(const Mapping& mapping) {
    std::vector<Vec3> errors(mapping.width * mapping.height);
    const auto pass = [&](int x, int y, const Vec3& error) {
        if (x >= 0 && x < mapping.width && y < mapping.height) errors[y * mapping.width + x] += error;
    };
    const auto choose = [&](Colour colour, int x, int y) {
        const Vec3 wanted = UnpackColour(colour) + errors[y * mapping.width + x];
        const std::uint8_t index = mapping.Nearest(PackColour(wanted));
        const Vec3 eighth = mapping.ErrorOf(wanted, index) / 8;
        const int next = y % 2 == 1 ? x - 1 : x + 1;
        pass(next, y, 3 * eighth);
        pass(x, y + 1, 3 * eighth);
        pass(next, y + 1, 2 * eighth);
        return index;
    };
    return mapping.Scan(choose, true);
}

ByteBuffer MapWithNoise(const Mapping& mapping) {
    constexpr float kNoisePerStrength = 8;
    const float amplitude = kNoisePerStrength * mapping.bitmap.ditherStrength;
    PrivateRandom random{static_cast<std::uint32_t>(std::time(nullptr))};
    return mapping.Scan([&](Colour colour, int, int) {
        Vec3 noisy = UnpackColour(colour);
        for (int channel = 0; channel < kRgbBytes; ++channel) {
            noisy[channel] += amplitude * (2 * static_cast<float>(random.Draw()) / PrivateRandom::kMax - 1);
        }
        return mapping.Nearest(PackColour(noisy));
    });
}

constexpr int kNoEntry = -1;

// An exact search, for the best entry (the last of several perfect ones) or for the first runner-up to `except`.
std::uint8_t BestEntry(const Mapping& mapping, Colour colour, int except = kNoEntry) {
    const int last = std::min({mapping.last, mapping.target.Count() - 1, kLastPaletteIndex});
    int best = std::max(except, 0);
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = std::max(mapping.first, 0); index <= last; ++index) {
        const int distance = ColourDistance(colour, mapping.target.ColourAt(index));
        const bool better = distance < bestDistance || (distance == 0 && except == kNoEntry);
        if (index == except || !better) continue;
        best = index;
        bestDistance = distance;
    }
    return static_cast<std::uint8_t>(best);
}

// How much nearer a colour is to a checkerboard of two entries than to the first alone.
int GainByMixing(const PPalette& palette, Colour colour, int first, int second) {
    const Colour plain = palette.ColourAt(first);
    return ColourDistance(colour, plain) - ColourDistance(colour, MeanColour(plain, palette.ColourAt(second)));
}

ByteBuffer MapWithCheckerboard(const Mapping& mapping) {
    return mapping.Scan([&](Colour colour, int x, int y) {
        const std::uint8_t best = BestEntry(mapping, colour);
        if (!IsOddSquare(x, y)) return best;
        const std::uint8_t second = BestEntry(mapping, colour, best);
        return GainByMixing(mapping.target, colour, best, second) >= 0 ? second : best;
    });
}

// How far an area of one index stretches from a pixel in some direction, and the index that follows it.
struct Reach {
    int length = 0;
    std::uint8_t beyond = 0;  // at the bitmap's edge, the area's own index
};

Reach Walk(const Mapping& mapping, const ByteBuffer& indices, int x, int y, Vec2 step) {
    const std::uint8_t own = indices[y * mapping.width + x];
    Vec2 at{static_cast<float>(x), static_cast<float>(y)};
    for (int length = 0;; ++length, at = at + step) {
        const int column = static_cast<int>(at.x);
        const int row = static_cast<int>(at.y);
        if (at.x < 0 || at.y < 0 || column >= mapping.width || row >= mapping.height) return {length, own};
        if (const std::uint8_t index = indices[row * mapping.width + column]; index != own) return {length, index};
    }
}

// Near an end of the longest line through its area, a pixel may take the index that lies beyond that end.
std::uint8_t SmoothedIndex(const Mapping& mapping, const ByteBuffer& indices, Colour colour, int x, int y) {
    Reach forward;
    Reach backward;
    for (const Vec2 direction : kSmoothingDirections) {
        const Reach ahead = Walk(mapping, indices, x, y, direction);
        const Reach behind = Walk(mapping, indices, x, y, direction * -1);
        if (ahead.length + behind.length <= forward.length + backward.length) continue;
        forward = ahead;
        backward = behind;
    }
    const std::uint8_t own = indices[y * mapping.width + x];
    const std::uint8_t neighbour = backward.length <= forward.length ? backward.beyond : forward.beyond;
    const bool nearAnEnd = 2 * std::abs(forward.length - backward.length) > forward.length + backward.length;
    return nearAnEnd && GainByMixing(mapping.target, colour, own, neighbour) > 0 ? neighbour : own;
}

ByteBuffer MapWithEdgeSmoothing(const Mapping& mapping) {
    const ByteBuffer nearest = MapToNearest(mapping);
    return mapping.Scan([&](Colour colour, int x, int y) {
        return IsOddSquare(x, y) ? SmoothedIndex(mapping, nearest, colour, x, y) : BestEntry(mapping, colour);
    });
}

}  // namespace

ByteBuffer MapOntoPalette(const PPlanarBitmap& bitmap, const PPalette& target, int first, int last) {
    const Mapping mapping{bitmap, target, first, last};
    switch (bitmap.conversionMode) {
        case ConversionMode::kOrderedDither: return MapWithOrderedDither(mapping);
        case ConversionMode::kRowError: return MapWithRowError(mapping);
        case ConversionMode::kErrorDiffusion: return MapWithErrorDiffusion(mapping);
        case ConversionMode::kNoise: return MapWithNoise(mapping);
        case ConversionMode::kCheckerboard: return MapWithCheckerboard(mapping);
        case ConversionMode::kEdgeSmoothing: return MapWithEdgeSmoothing(mapping);
        default: return MapToNearest(mapping);
    }
}
