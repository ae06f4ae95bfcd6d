#pragma once

#include <array>
#include <memory>

#include "imaging/colour/palette.h"

// A palette with a table of the entry nearest to every 5:6:5 colour, so that a search is one read. Each landscape has
// one, and so has the front end.
class PRemappingPalette final : public PPalette {
public:
    static ResourceClass<PRemappingPalette> Class;
    PRemappingPalette() : PPalette{Class} {}

    // The table does not follow changes of the colours, and a new palette maps everything to 0 until this is called.
    void BuildRemapTable();

    std::uint8_t Nearest565(std::uint16_t value) const override { return remapTable_[value]; }
    std::uint8_t Nearest(Colour colour) const override { return remapTable_[PackRgb565(colour)]; }
    // Approximate: the entry in the range that is nearest to the nearest entry of all.
    std::uint8_t NearestInRange(Colour colour, int first, int last) const override;

    bool LoadFromBitmap(const String& name) override;
    void Reset() override { range_.first = range_.last = kNoRange; }
    int MemorySize() const override;

private:
    static constexpr int kRemapTableSize = 1 << 16;
    static constexpr int kNoRange = -1;

    // For each entry, the nearest one within the range that was last asked for.
    struct RangeTable {
        int first = kNoRange;
        int last = kNoRange;
        std::array<std::uint8_t, kPaletteSize> nearest{};
    };

    bool LoadData(PFile& file) override;
    void SaveData(PFile& file) const override;

    std::array<std::uint8_t, kRemapTableSize> remapTable_{};
    mutable RangeTable range_;
};

inline Ref<PRemappingPalette> FindRemappingPalette(const String& name, Storage storage = Storage::kOwnFile,
                                                   bool shared = true) {
    return PRemappingPalette::Class.FindOrLoad(name, storage, shared);
}

// The palette that shaders, colour tables and segment nodes resolve their colours against: the one that was last made,
// found or set, for as long as it lives.
inline PRemappingPalette* CurrentRemap() { return PRemappingPalette::Class.Current(); }
inline void SetCurrentRemap(PRemappingPalette* palette) { PRemappingPalette::Class.SetCurrent(palette); }
inline Ref<PRemappingPalette> DefaultRemappingPalette() { return PRemappingPalette::Class.GetDefault(); }

// A palette for bitmaps to be realised onto as they load. It is not kept alive.
class PaletteTarget {
public:
    // Bitmaps keep their own palettes.
    static PaletteTarget None() { return {}; }
    // Whichever is the CurrentRemap at the time of loading.
    static PaletteTarget Remap();

    PaletteTarget() = default;
    PaletteTarget(PPalette* palette) : palette_(palette ? palette->Weak() : std::weak_ptr<PPalette>{}) {}

    PPalette* Palette() const { return followsRemap_ ? CurrentRemap() : palette_.lock().get(); }

private:
    std::weak_ptr<PPalette> palette_;
    bool followsRemap_ = false;
};

inline PaletteTarget CurrentPaletteTarget;
inline void SetCurrentPalette(PaletteTarget target) { CurrentPaletteTarget = std::move(target); }
