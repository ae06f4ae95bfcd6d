#include "imaging/colour/color_tables.h"

namespace {

constexpr int kRampBits = 6;

// Each pointer holds one reference to its table.
struct StandardTable {
    PColorLut*& table;
    std::uint32_t flag;
    const char* name;
    void (*build)(PColorLut&);
    int index2Bits = kPaletteIndexBits;
    RampIndex rampIndex = RampIndex::kColumns;
};

using namespace ColorTables;

constexpr StandardTable kStandardTables[] = {
    {Average25, kAverage25, "Average25", [](PColorLut& lut) { lut.BuildAverage(0.25f); }},
    {Average50, kAverage50, "Average50", [](PColorLut& lut) { lut.BuildAverage(0.5f); }},
    {Average75, kAverage75, "Average75", [](PColorLut& lut) { lut.BuildAverage(0.75f); }},
    {Adder, kAdder, "Adder", [](PColorLut& lut) { lut.BuildAdder(); }},
    {Subber, kSubber, "Subber", [](PColorLut& lut) { lut.BuildSubber(); }},
    {DepthCueing, kDepthCueing, "DepthCueing", [](PColorLut& lut) { lut.BuildWeightedRamp(); }, kPaletteIndexBits,
     RampIndex::kRows},
    {AlphaMix, kAlphaMix, "AlphaMix", [](PColorLut& lut) { lut.BuildAlphaMix(); }},
    {LinearRampUp, kLinearRampUp, "LinearRampUp", [](PColorLut& lut) { lut.BuildLinearRampUp(); }, kRampBits},
    {LinearRampDown, kLinearRampDown, "LinearRampDown", [](PColorLut& lut) { lut.BuildLinearRampDown(); }, kRampBits},
    {AverageCC, kAverageCC, "AverageCC", [](PColorLut& lut) { lut.BuildAverageCC(); }},
    {AverageCC2, kAverageCC, "AverageCC", [](PColorLut& lut) { lut.BuildLuminanceSwap(); }},
};

}  // namespace

void BuildColorTables(Colour rampStart, Colour rampEnd, float weightStart, float weightEnd) {
    for (const auto& [table, flag, name, build, index2Bits, rampIndex] : kStandardTables) {
        if (!(ColorTableFlags & flag)) continue;
        if (!table) {
            table = CreateColorLut().Detach();
            table->SetName(name);
            table->SetIndexBits(kPaletteIndexBits, index2Bits);
        }
        table->recipe = {LutOperation::kNone, rampIndex, rampStart, rampEnd, weightStart, weightEnd};
        table->SetTargetPalette(CurrentRemap());
        build(*table);
    }
}

void ReleaseColorTables() {
    for (const StandardTable& standard : kStandardTables) {
        if (PColorLut* table = std::exchange(standard.table, nullptr)) table->Release();
    }
}
