#include "imaging/colour/color_lut.h"

#include "core/resources/field.h"
#include "imaging/screen_painting.h"

namespace {

constexpr int kBaseMemorySize = 104;
constexpr int kMostIndexBits = 20;  // both indices together

bool AreSoundIndexBits(int first, int second) {
    return first >= 0 && second >= 0 && first <= kMostIndexBits && second <= kMostIndexBits - first;
}

template <class Value>
auto InRecipe(Value LutRecipe::*member) {
    return [member](PColorLut& table) -> Value& { return table.recipe.*member; };
}

}  // namespace

ResourceClass<PColorLut> PColorLut::Class{{.name = "PColorLut", .fileType = "lut", .dictionarySize = 1024},
                                          {
                                              {"Index 1 (MSB) size", &PColorLut::index1Bits_},
                                              {"Index 2 (LSB) size", &PColorLut::index2Bits_},
                                              {"Ramp index", InRecipe(&LutRecipe::rampIndex)},
                                              {"Operation", InRecipe(&LutRecipe::operation)},
                                              {"Color ramp start", InRecipe(&LutRecipe::rampStart)},
                                              {"Color ramp end", InRecipe(&LutRecipe::rampEnd)},
                                              {"Weight ramp start", InRecipe(&LutRecipe::weightStart)},
                                              {"Weight ramp end", InRecipe(&LutRecipe::weightEnd)},
                                              {"Model palette", InRecipe(&LutRecipe::modelPalette)},
                                              {"Model palette first color", InRecipe(&LutRecipe::modelFirst)},
                                              {"Model palette colors num", InRecipe(&LutRecipe::modelCount)},
                                          }};

PColorLut::PColorLut() : PResource{Class}, target_{CurrentRemap()} {}

bool PColorLut::SetIndexBits(int index1Bits, int index2Bits) {
    if (!AreSoundIndexBits(index1Bits, index2Bits)) {
        ConsoleErr << "A colour table cannot have indices of " << index1Bits << " and " << index2Bits << " bits\n";
        return false;
    }
    index1Bits_ = index1Bits;
    index2Bits_ = index2Bits;
    entries_.assign(index1Bits != 0 && index2Bits != 0 ? Size1() * Size2() : 0, 0);
    return true;
}

bool PColorLut::LoadData(PFile&) { return AreSoundIndexBits(index1Bits_, index2Bits_); }

void PColorLut::AfterLoad() {
    SetIndexBits(index1Bits_, index2Bits_);
    Build();
}

void PColorLut::Reset() {
    recipe.rampIndex = RampIndex::kColumns;
    Purge();
    SetTargetPalette(CurrentRemap());
}

int PColorLut::MemorySize() const { return kBaseMemorySize + Size1() * Size2(); }

bool PColorLut::DrawTable(PScreen* screen) {
    if (!screen || !Entries() || !TargetPalette()) return false;
    Build();
    const int cellWidth = std::max(screen->Width() / Size1(), 1);
    const int cellHeight = std::max(screen->Height() / Size2(), 1);
    PaintScreen(*screen, cellWidth * Size1(), cellHeight * Size2(),
                [&](int x, int y) { return At(x / cellWidth, y / cellHeight); });
    screen->SetPalette(TargetPalette());
    return true;
}
