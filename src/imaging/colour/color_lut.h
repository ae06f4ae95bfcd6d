#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/colour/remapping_palette.h"

// What the entries of a colour table are. R and K are the colours of an entry's row and column. For the ramps one
// index is a colour X and the other a step along the ramp, whose colour there is P.
enum class LutOperation : std::int32_t {
    kNone = 0,
    kAdd = 1,              // R + K
    kAddRamp = 2,          // X + P
    kFromModel = 3,        // X + an offset from the model palette
    kSubtract = 4,         // K - R
    kSubtractRamp = 5,     // X - P
    kMultiply = 6,         // R * K
    kModulateRamp = 7,     // X * P
    kAverage = 8,          // the mean of R and K
    kAverageRamp = 9,      // the mean of X and P
    kWeightedRamp = 10,    // P over X, with an opacity that has a ramp of its own
    kAlphaMix = 11,        // R + K, with K dimmed by the brightness of R
    kLinearRampUp = 12,    // R, rising from black along the first half of the row and falling along the second
    kLinearRampDown = 13,  // R, falling to black and rising again
    kAverageCC = 14,       // like kAverage, but a reserved index yields to the other
    kLuminanceSwap = 15,   // the hue of R on the inverted brightness of K
};

// Which index of a table runs along the ramp.
enum class RampIndex : std::int32_t { kRows = 1, kColumns = 2 };

// How a colour table is made; with its sizes, this is all that its file holds.
struct LutRecipe {
    LutOperation operation = LutOperation::kNone;
    RampIndex rampIndex = RampIndex::kColumns;
    Colour rampStart;
    Colour rampEnd;  // the ramps stop one step short of their ends
    float weightStart = 0;
    float weightEnd = 0;
    Ref<PPalette> modelPalette;
    std::int32_t modelFirst = 0;
    std::int32_t modelCount = 0;
};

// A table of palette indices that stands in for arithmetic on colours. Entry (row, column) lies at
// (row << Index2Bits()) + column. The entries are computed for a target palette, at first the CurrentRemap; the
// builders do nothing once that is gone.
class PColorLut final : public PResource {
public:
    static ResourceClass<PColorLut> Class;
    PColorLut();

    int Index1Bits() const { return index1Bits_; }
    int Index2Bits() const { return index2Bits_; }
    int Size1() const { return 1 << index1Bits_; }
    int Size2() const { return 1 << index2Bits_; }
    // Makes a new table of zeros, or none when a count is 0. Absurd counts get an error line and change nothing.
    bool SetIndexBits(int index1Bits, int index2Bits);

    // Null without a table.
    const std::uint8_t* Entries() const { return entries_.empty() ? nullptr : entries_.data(); }
    const std::uint8_t* Row(int row) const { return entries_.data() + (row << index2Bits_); }
    std::uint8_t At(int row, int column) const { return Row(row)[column]; }

    PPalette* TargetPalette() const { return target_.Palette(); }
    void SetTargetPalette(PPalette* palette) { target_ = palette; }

    // Runs the builder of the recipe's operation.
    void Build();

    void BuildAdder();
    void BuildSubber();
    void BuildMultiply();
    void BuildAverage(float rowWeight);
    void BuildAlphaMix();
    void BuildAverageCC();
    void BuildLuminanceSwap();
    void BuildLinearRampUp();
    void BuildLinearRampDown();

    // These take their ramps from the recipe.
    void BuildAddRamp();
    void BuildSubRamp();
    void BuildModulateRamp();
    void BuildAverageRamp();
    void BuildWeightedRamp();
    // The ramp runs from the last model colour back to the first. Each is an offset in which 128 changes nothing.
    void BuildFromData(std::span<const Colour> model);

    // Rebuilds the table and shows it as a grid, rows from left to right.
    bool DrawTable(PScreen* screen);
    bool Render(PScreen* screen, const ViewSpec*) override { return DrawTable(screen); }
    ViewOptions ViewInfo() override { return {.renders = true}; }

    void AfterLoad() override;
    void Reset() override;
    void Purge() override { entries_ = {}; }
    int MemorySize() const override;

    LutRecipe recipe;

private:
    bool LoadData(PFile&) override;

    bool RampRunsOverRows() const { return recipe.rampIndex == RampIndex::kRows; }
    int RampSteps() const { return RampRunsOverRows() ? Size1() : Size2(); }
    std::vector<Vec3> RampColours(float unit = 1) const;
    std::span<const Colour> ModelColours() const;

    template <class Entry>
    void Fill(Entry entry);
    template <class Mix>
    void FillWithPairs(Mix mix);
    template <class Mix>
    void FillWithRamp(Mix mix);
    template <class Factor>
    void FillWithHalves(Factor factor);

    std::vector<std::uint8_t> entries_;
    std::int32_t index1Bits_ = 0;
    std::int32_t index2Bits_ = 0;
    PaletteTarget target_;
};

inline Ref<PColorLut> FindColorLut(const String& name, Storage storage = Storage::kOwnFile, bool shared = true) {
    return PColorLut::Class.FindOrLoad(name, storage, shared);
}
inline Ref<PColorLut> CreateColorLut(bool shared = true) { return PColorLut::Class.Create(shared); }
