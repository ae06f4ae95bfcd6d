#include "imaging/colour/remapping_palette.h"

#include <limits>
#include <vector>

#include "core/files/file.h"

ResourceClass<PRemappingPalette> PRemappingPalette::Class{
    {.name = "PRemappingPalette", .parent = &PPalette::Class, .fileType = "pal", .dictionarySize = 256}};

namespace {

constexpr int kTablesMemorySize = 65'800;

// Spreads the channels over the whole of 0 ... 255, so that white stays white.
Colour SpreadRgb565(int value) {
    const auto spread = [](int channel, int top) { return static_cast<std::uint8_t>(channel * 255 / top); };
    return {spread(value >> 11, 31), spread(value >> 5 & 63, 63), spread(value & 31, 31)};
}

}  // namespace

// NearestColour for each value, but with the entries' coordinates worked out once and no branch in the search: a
// candidate is its distance above its index, so the smallest is the nearest entry and the lowest of equals.
void PRemappingPalette::BuildRemapTable() {
    const std::span<const Colour> colours = Colours().first(std::min(Count(), kPaletteSize));
    const std::vector<ColourCoordinates> entries(colours.begin(), colours.end());
    for (int value = 0; value < kRemapTableSize; ++value) {
        const ColourCoordinates wanted{SpreadRgb565(value)};
        int best = std::numeric_limits<int>::max() & ~kLastPaletteIndex;
        for (int index = 0; const ColourCoordinates& entry : entries) {
            best = std::min(best, wanted.DistanceTo(entry) << kPaletteIndexBits | index++);
        }
        remapTable_[value] = static_cast<std::uint8_t>(best);
    }
    Reset();
}

std::uint8_t PRemappingPalette::NearestInRange(Colour colour, int first, int last) const {
    const std::uint8_t nearest = Nearest(colour);
    if (nearest >= first && nearest <= last) return nearest;
    if (range_.first != first || range_.last != last) {
        range_.first = first;
        range_.last = last;
        for (int index = 0; index < kPaletteSize; ++index) {
            range_.nearest[index] = NearestColour(ColourAt(index), first, last);
        }
    }
    return range_.nearest[nearest];
}

bool PRemappingPalette::LoadFromBitmap(const String& name) {
    if (!PPalette::LoadFromBitmap(name)) return false;
    BuildRemapTable();
    return true;
}

int PRemappingPalette::MemorySize() const { return PPalette::MemorySize() + kTablesMemorySize; }

bool PRemappingPalette::LoadData(PFile& file) {
    Reset();
    return file.Read(remapTable_.data(), kRemapTableSize) == kRemapTableSize;
}

void PRemappingPalette::SaveData(PFile& file) const { file.WriteBytes(remapTable_); }

PaletteTarget PaletteTarget::Remap() {
    PaletteTarget target;
    target.followsRemap_ = true;
    return target;
}
