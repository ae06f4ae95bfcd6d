#include "imaging/colour/blend_table.h"

#include "core/containers/dictionary.h"

namespace {

// Never destroyed: a blend table may go at any point of the program's exit.
PDictionary<PBlendTable>& BlendTables() {
    constexpr unsigned kSlots = 256;
    static auto& tables = *new PDictionary<PBlendTable>{kSlots};
    return tables;
}

Ref<PColorLut> MakeShades(const String& name, RampIndex shadeIndex, std::span<const Colour> model) {
    Ref<PColorLut> table = CreateColorLut();
    const bool shadesFirst = shadeIndex == RampIndex::kRows;
    table->SetIndexBits(shadesFirst ? kShadeBits : kPaletteIndexBits, shadesFirst ? kPaletteIndexBits : kShadeBits);
    table->recipe.rampIndex = shadeIndex;
    table->BuildFromData(model);
    table->SetName(name);
    return table;
}

}  // namespace

PBlendTable::PBlendTable(String name) : PNamedObject{std::move(name)} { BlendTables().Add(*this); }

PBlendTable::~PBlendTable() {
    BlendTables().Remove(*this);
    if (DefaultBlendTable == this) DefaultBlendTable = nullptr;
}

void PBlendTable::Build(std::span<const Colour> model) {
    colourByShade_ = MakeShades(Name() + "1", RampIndex::kColumns, model);
    shadeByColour_ = MakeShades(Name() + "2", RampIndex::kRows, model);
}

PBlendTable* FindBlendTable(std::string_view name) { return BlendTables().Find(name); }
