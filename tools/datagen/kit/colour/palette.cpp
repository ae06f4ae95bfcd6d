#include "datagen/kit/colour/palette.h"

#include <limits>
#include <numeric>

#include "datagen/frame/parallel.h"
#include "datagen/kit/noise.h"

namespace datagen {
namespace {

constexpr int kPrimaries = 8;  // black, the six pure colours and white, which the texture codes hold twice
constexpr int kColourKey = 161;
constexpr int kWhiteEntry = 255;

struct RampShare {
    const Gradient& ramp;
    int count;
    float from, to;
};

// Fills the entries between the texture codes and the colour key.
const RampShare kCommonShares[] = {
    {ramp::kGrey, 22, 0.03f, 0.94f},  {ramp::kSteel, 14, 0.07f, 0.93f}, {ramp::kFire, 17, 0.06f, 0.93f},
    {ramp::kRed, 11, 0.09f, 0.95f},   {ramp::kGold, 9, 0.12f, 1.0f},    {ramp::kGreen, 11, 0.09f, 0.9f},
    {ramp::kOlive, 7, 0.2f, 1.0f},    {ramp::kCyan, 11, 0.09f, 0.9f},   {ramp::kBlue, 14, 0.07f, 1.0f},
    {ramp::kViolet, 9, 0.13f, 0.95f}, {ramp::kEarth, 11, 0.1f, 1.0f},   {ramp::kSkin, 9, 0.15f, 0.95f},
};

// A colour as brightness and two differences, scaled so that plain distance is how unlike two colours look.
struct Appearance {
    explicit Appearance(Rgba c)
        : light(1.6f * Brightness(c)), red(c.r - Brightness(c)), blue(0.8f * (c.b - Brightness(c))) {}

    float DistanceTo(const Appearance& other) const {
        const float l = light - other.light, r = red - other.red, b = blue - other.blue;
        return l * l + r * r + b * b;
    }

    float light, red, blue;
};

int Closest(const std::vector<Appearance>& choices, const Appearance& wanted) {
    int best = 0;
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i < std::ssize(choices); ++i) {
        const float distance = choices[i].DistanceTo(wanted);
        if (distance < least) least = distance, best = i;
    }
    return best;
}

// The sample at which the running sum of the errors passes the given share of their total.
std::size_t SampleAtShare(std::vector<float> errors, float share) {
    std::partial_sum(errors.begin(), errors.end(), errors.begin());
    return std::ranges::lower_bound(errors, share * errors.back()) - errors.begin();
}

// Adds samples as colours, each by a chance that grows with how badly it is served so far. Colours that are common
// and those that are unlike all others thus both get their due.
void SeedColours(std::vector<Rgba>& colours, int count, std::span<const Rgba> samples) {
    const std::vector<Appearance> wanted(samples.begin(), samples.end());
    std::vector<float> errors(samples.size(), std::numeric_limits<float>::max());
    for (int i = 0; i < count; ++i) {
        if (i == std::ssize(colours)) colours.push_back(samples[SampleAtShare(errors, Speckle(i, 0))]);
        const Appearance offered{colours[i]};
        for (std::size_t s = 0; s < samples.size(); ++s) errors[s] = std::min(errors[s], offered.DistanceTo(wanted[s]));
    }
}

// Moves every colour from `firstFree` on to the mean of the samples that it serves.
void SettleColours(std::vector<Rgba>& colours, int firstFree, std::span<const Rgba> samples) {
    const std::vector<Appearance> choices(colours.begin(), colours.end());
    std::vector<Rgba> sums(colours.size());
    std::vector<int> counts(colours.size());
    for (const Rgba sample : samples) {
        const int served = Closest(choices, Appearance{sample});
        sums[served] = sums[served] + sample;
        ++counts[served];
    }
    for (int i = firstFree; i < std::ssize(colours); ++i) {
        if (counts[i] > 0) colours[i] = sums[i] * (1.0f / counts[i]);
    }
}

Rgba Shown(Rgba c) { return {Saturate(c.r * c.a), Saturate(c.g * c.a), Saturate(c.b * c.a)}; }

float OrderedOffset(int x, int y) {
    constexpr int kPattern[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    constexpr float kRampStep = 0.06f;
    return (kPattern[y & 3][x & 3] - 7.5f) / 16 * kRampStep;
}

void SpreadError(Grid<Rgba>& errors, int x, int y, Rgba error) {
    constexpr float kKept = 0.8f;  // all of it would smear a colour that the palette lacks over its neighbours
    constexpr struct { int dx, dy, sixteenths; } kShares[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
    for (const auto& [dx, dy, sixteenths] : kShares) {
        if (!errors.Contains(x + dx, y + dy)) continue;
        errors.At(x + dx, y + dy) = errors.At(x + dx, y + dy) + error * (kKept * sixteenths / 16);
    }
}

}  // namespace

Palette::Palette() {
    for (int i = 0; i < kTextureCodes; ++i) {
        const int off = i / kPrimaries, on = 255 - off;
        for (int channel = 0; channel < 3; ++channel) entries_[i][channel] = i >> channel & 1 ? on : off;
        if (i < kPrimaries) usable_.push_back(i);
    }
    entries_[kColourKey] = {255, 0, 131};
    Set(kWhiteEntry, kWhite);
}

const Palette& Palette::Common() {
    static const Palette common = [] {
        Palette palette;
        int index = kTextureCodes;
        for (const auto& [ramp, count, from, to] : kCommonShares) {
            for (int step = 0; step < count; ++step) palette.Set(index++, ramp(Mix(from, to, step / (count - 1.0f))));
        }
        palette.BuildNearest();
        return palette;
    }();
    return common;
}

Palette Palette::ForWorld(std::span<const Rgba> samples) {
    Palette palette = Common();
    std::erase_if(palette.usable_, [](int index) { return index < kTextureCodes; });
    palette.Fit(samples, kColourKey + 1);
    return palette;
}

Palette Palette::ForPicture(const Canvas& picture) {
    constexpr std::size_t kSamples = 8000;
    const std::span<const Rgba> pixels = picture.Values();
    std::vector<Rgba> samples;
    for (std::size_t i = 0; i < pixels.size(); i += (pixels.size() / kSamples) | 1) samples.push_back(Shown(pixels[i]));
    Palette palette;
    palette.Fit(samples, kTextureCodes);
    return palette;
}

Rgba Palette::Colour(std::uint8_t index) const {
    const Entry& entry = entries_[index];
    return Hex(entry[0] << 16 | entry[1] << 8 | entry[2]);
}

Rgba Palette::Unpack(Packed packed) {
    const int value = static_cast<int>(packed);
    return {(value >> 11) / 31.0f, (value >> 5 & 63) / 63.0f, (value & 31) / 31.0f};
}

IndexedPicture Palette::Quantise(const Canvas& picture, Dither dither) const {
    IndexedPicture indices{picture.Width(), picture.Height()};
    Grid<Rgba> errors{picture.Width(), picture.Height()};
    indices.Generate([&](int x, int y) {
        const Rgba shown = Shown(picture.At(x, y));
        // Black must stay black, or a picture that is added to the screen would show its box.
        if (dither == Dither::kNone || shown.r + shown.g + shown.b < 0.02f) return Nearest(shown);
        if (dither == Dither::kOrdered) return Nearest(shown + Grey(OrderedOffset(x, y)));
        const Rgba wanted = Shown(shown + errors.At(x, y));
        const std::uint8_t index = Nearest(wanted);
        SpreadError(errors, x, y, wanted - Colour(index));
        return index;
    });
    return indices;
}

void Palette::Set(int index, Rgba colour) {
    const auto onGrid = [](float value, int top) {
        return static_cast<std::uint8_t>(std::lround(Saturate(value) * top) * 255 / top);
    };
    // Green has twice as many steps; taking it after red keeps greys free of a tint.
    const std::uint8_t red = onGrid(colour.r, 31);
    const float lift = red / 255.0f - Saturate(colour.r);
    entries_[index] = {red, onGrid(colour.g + lift, 63), onGrid(colour.b + lift, 31)};
    usable_.push_back(index);
}

void Palette::Fit(std::span<const Rgba> samples, int firstFree) {
    constexpr int kRounds = 8;
    std::vector<int> freeEntries;
    for (int i = firstFree; i < kWhiteEntry; ++i) {
        if (i != kColourKey) freeEntries.push_back(i);
    }
    std::vector<Rgba> colours;
    for (const std::uint8_t index : usable_) colours.push_back(Colour(index));
    const int fixed = static_cast<int>(colours.size());
    SeedColours(colours, fixed + static_cast<int>(freeEntries.size()), samples);
    for (int round = 0; round < kRounds; ++round) SettleColours(colours, fixed, samples);
    for (int i = 0; i < std::ssize(freeEntries); ++i) Set(freeEntries[i], colours[fixed + i]);
    BuildNearest();
}

void Palette::BuildNearest() {
    std::vector<Appearance> choices;
    for (const std::uint8_t index : usable_) choices.emplace_back(Colour(index));
    nearest_.resize(1 << 16);
    ParallelFor(32, [&](int red) {
        for (int value = red << 11; value < (red + 1) << 11; ++value) {
            nearest_[value] = usable_[Closest(choices, Appearance{Unpack(static_cast<Packed>(value))})];
        }
    });
}

}  // namespace datagen
