#include <cmath>

#include "imaging/colour/color_lut.h"
#include "imaging/colour/reserved_colours.h"

namespace {

constexpr float kFullChannel = 255;

Vec3 Over(const Vec3& top, const Vec3& bottom, float opacity) { return opacity * top + (1 - opacity) * bottom; }

// `steps` values from `start` up to one step short of `end`.
template <class Value>
std::vector<Value> Ramp(Value start, Value end, int steps) {
    const Value step = (end - start) / static_cast<float>(steps);
    std::vector<Value> ramp(steps);
    for (Value& value : ramp) {
        value = start;
        start += step;
    }
    return ramp;
}

Vec3 ModelOffset(std::span<const Colour> model, float position) {
    constexpr float kGain = 1.5f;
    constexpr float kNeutral = 128;
    const std::size_t last = model.size() - 1;
    const std::size_t index = std::min(static_cast<std::size_t>(position), last);
    const Vec3 from = UnpackColour(model[index]);
    const Vec3 to = UnpackColour(model[std::min(index + 1, last)]);
    return kGain * Lerp(from, to, position - static_cast<float>(index)) - Vec3::All(kGain * kNeutral);
}

// Hues of middling brightness stretch the contrast of what lies behind them; dark and bright ones flatten it.
Vec3 SwapLuminance(Colour hue, Colour behind) {
    constexpr int kDark = 64;
    constexpr int kMiddle = 128;
    constexpr int kBright = 192;
    constexpr float kBand = 64;
    const int luminance = Luminance(hue);
    const int neutral = luminance < kMiddle ? kDark : kBright;
    const float contrast = 1 + static_cast<float>(std::abs(luminance - neutral)) / kBand;
    const auto inverted = static_cast<float>(255 - Luminance(behind) - kMiddle);
    const float brightness = luminance >= kDark && luminance < kBright ? inverted * contrast : inverted / contrast;
    return Vec3::All(brightness + kMiddle - static_cast<float>(luminance)) + UnpackColour(hue);
}

}  // namespace

// entry(palette, row, column) gives an index.
template <class Entry>
void PColorLut::Fill(Entry entry) {
    const PPalette* palette = TargetPalette();
    if (!palette || entries_.empty()) return;
    std::uint8_t* next = entries_.data();
    for (int row = 0; row < Size1(); ++row) {
        for (int column = 0; column < Size2(); ++column) *next++ = entry(*palette, row, column);
    }
}

// mix(row colour, column colour) gives a colour.
template <class Mix>
void PColorLut::FillWithPairs(Mix mix) {
    Fill([&](const PPalette& palette, int row, int column) {
        const Vec3 mixed = mix(UnpackColour(palette.ColourAt(row)), UnpackColour(palette.ColourAt(column)));
        return palette.Nearest(PackColour(mixed));
    });
}

// mix(colour, step) gives a colour.
template <class Mix>
void PColorLut::FillWithRamp(Mix mix) {
    Fill([&](const PPalette& palette, int row, int column) {
        const auto [index, step] = RampRunsOverRows() ? std::pair{column, row} : std::pair{row, column};
        return palette.Nearest(PackColour(mix(UnpackColour(palette.ColourAt(index)), step)));
    });
}

// factor(in the first half of the row, share of that half passed) scales the row's colour.
template <class Factor>
void PColorLut::FillWithHalves(Factor factor) {
    const int half = Size2() / 2;
    Fill([&](const PPalette& palette, int row, int column) {
        const float scale = factor(column < half, static_cast<float>(column % half) / static_cast<float>(half));
        return palette.Nearest(PackColour(UnpackColour(palette.ColourAt(row)) * scale));
    });
}

std::vector<Vec3> PColorLut::RampColours(float unit) const {
    return Ramp(UnpackColour(recipe.rampStart) / unit, UnpackColour(recipe.rampEnd) / unit, RampSteps());
}

std::span<const Colour> PColorLut::ModelColours() const {
    if (!recipe.modelPalette) return {};
    const int available = recipe.modelPalette->Count();
    const int first = std::clamp(recipe.modelFirst, 0, available);
    return recipe.modelPalette->Colours().subspan(first, std::clamp(recipe.modelCount, 0, available - first));
}

void PColorLut::Build() {
    switch (recipe.operation) {
        case LutOperation::kNone: return;
        case LutOperation::kAdd: return BuildAdder();
        case LutOperation::kAddRamp: return BuildAddRamp();
        case LutOperation::kFromModel: return BuildFromData(ModelColours());
        case LutOperation::kSubtract: return BuildSubber();
        case LutOperation::kSubtractRamp: return BuildSubRamp();
        case LutOperation::kMultiply: return BuildMultiply();
        case LutOperation::kModulateRamp: return BuildModulateRamp();
        case LutOperation::kAverage: return BuildAverage(0.5f);
        case LutOperation::kAverageRamp: return BuildAverageRamp();
        case LutOperation::kWeightedRamp: return BuildWeightedRamp();
        case LutOperation::kAlphaMix: return BuildAlphaMix();
        case LutOperation::kLinearRampUp: return BuildLinearRampUp();
        case LutOperation::kLinearRampDown: return BuildLinearRampDown();
        case LutOperation::kAverageCC: return BuildAverageCC();
        case LutOperation::kLuminanceSwap: return BuildLuminanceSwap();
    }
}

void PColorLut::BuildAdder() {
    FillWithPairs([](const Vec3& row, const Vec3& column) { return row + column; });
}

void PColorLut::BuildSubber() {
    FillWithPairs([](const Vec3& row, const Vec3& column) { return column - row; });
}

void PColorLut::BuildMultiply() {
    FillWithPairs([](const Vec3& row, const Vec3& column) { return MulComponents(row, column) / kFullChannel; });
}

void PColorLut::BuildAverage(float rowWeight) {
    const float opacity = std::clamp(rowWeight, 0.0f, 1.0f);
    FillWithPairs([=](const Vec3& row, const Vec3& column) { return Over(row, column, opacity); });
}

void PColorLut::BuildAlphaMix() {
    constexpr float kDimmingByWhite = 2.0f / 3;
    FillWithPairs([](const Vec3& row, const Vec3& column) {
        const float brightness = (row.x + row.y + row.z) / (3 * kFullChannel);
        return row + (1 - kDimmingByWhite * brightness) * column;
    });
}

void PColorLut::BuildAverageCC() {
    Fill([](const PPalette& palette, int row, int column) {
        if (row < kReservedColourCount) return static_cast<std::uint8_t>(column);
        if (column < kReservedColourCount) return static_cast<std::uint8_t>(row);
        return palette.Nearest(MeanColour(palette.ColourAt(row), palette.ColourAt(column)));
    });
}

void PColorLut::BuildLuminanceSwap() {
    Fill([](const PPalette& palette, int row, int column) {
        return palette.Nearest(PackColour(SwapLuminance(palette.ColourAt(row), palette.ColourAt(column))));
    });
}

void PColorLut::BuildLinearRampUp() {
    FillWithHalves([](bool firstHalf, float passed) { return std::sqrt(firstHalf ? passed : 1 - passed); });
}

void PColorLut::BuildLinearRampDown() {
    FillWithHalves([](bool firstHalf, float passed) { return firstHalf ? (1 - passed) * (1 - passed) : passed; });
}

void PColorLut::BuildAddRamp() {
    FillWithRamp([ramp = RampColours()](const Vec3& colour, int step) { return colour + ramp[step]; });
}

void PColorLut::BuildSubRamp() {
    FillWithRamp([ramp = RampColours()](const Vec3& colour, int step) { return colour - ramp[step]; });
}

void PColorLut::BuildModulateRamp() {
    const std::vector<Vec3> ramp = RampColours(kFullChannel);
    FillWithRamp([&](const Vec3& colour, int step) { return MulComponents(colour, ramp[step]); });
}

void PColorLut::BuildAverageRamp() {
    FillWithRamp([ramp = RampColours()](const Vec3& colour, int step) { return (colour + ramp[step]) * 0.5f; });
}

void PColorLut::BuildWeightedRamp() {
    const std::vector<Vec3> ramp = RampColours();
    const std::vector<float> weights = Ramp(recipe.weightStart, recipe.weightEnd, RampSteps());
    FillWithRamp([&](const Vec3& colour, int step) { return Over(ramp[step], colour, weights[step]); });
}

void PColorLut::BuildFromData(std::span<const Colour> model) {
    if (model.empty()) return;
    std::vector<Vec3> offsets;
    for (const float position : Ramp(0.0f, static_cast<float>(model.size()), RampSteps())) {
        offsets.push_back(ModelOffset(model, position));
    }
    std::ranges::reverse(offsets);
    FillWithRamp([&](const Vec3& colour, int step) { return colour + offsets[step]; });
}
