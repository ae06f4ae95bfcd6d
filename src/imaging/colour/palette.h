#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/containers/array.h"
#include "core/resources/resource.h"
#include "imaging/colour/colour.h"
#include "platform/display/screen.h"

inline constexpr int kPaletteIndexBits = 8;
inline constexpr int kPaletteSize = 1 << kPaletteIndexBits;
inline constexpr int kLastPaletteIndex = kPaletteSize - 1;

// The colours that 8-bit pixels stand for. A new palette has 256 blacks; a loaded one has as many colours as its file.
// A bitmap carries its palette inside its own file.
class PPalette : public PResource, public ScreenPalette {
public:
    static ResourceClass<PPalette> Class;
    PPalette() : PPalette{Class} {}

    int Count() const { return colours_.Count(); }
    std::span<const Colour> Colours() const { return colours_; }
    // Outside the palette, reading gives black and writing does nothing.
    Colour ColourAt(int index) const { return colours_.HasIndex(index) ? colours_[index] : kBlack; }
    void SetColour(int index, Colour colour);
    // These change the count too.
    void SetColours(std::span<const Colour> colours);
    void CopyColours(const PPalette& source) { SetColours(source.Colours()); }
    // A new unnamed PPalette of the same colours, whatever the class of this one.
    Ref<PPalette> PlainCopy() const;

    // Searches first ... last by ColourDistance. The lowest index wins a tie, and an empty range gives 0.
    std::uint8_t NearestColour(Colour colour, int first, int last) const;

    // The same search, unless the palette has a quicker way.
    virtual std::uint8_t NearestInRange(Colour colour, int first, int last) const;
    virtual std::uint8_t Nearest(Colour colour) const { return NearestInRange(colour, 0, kLastPaletteIndex); }
    virtual std::uint8_t Nearest565(std::uint16_t value) const;
    std::uint8_t NearestRGB(const std::uint8_t* pixel) const { return Nearest(LoadRgb(pixel)); }

    // Takes the colours of the image `name` (without extension). False if there is none, or it has no colour map.
    virtual bool LoadFromBitmap(const String& name);
    String Import(const String& fileName) override;

    // For those who use the palette without keeping it alive.
    std::weak_ptr<PPalette> Weak() const { return self_; }

    // Fills the screen with sixteen columns of sixteen colours.
    bool DrawSwatches(PScreen* screen) const;
    bool Render(PScreen* screen, const ViewSpec*) override { return DrawSwatches(screen); }
    ScreenPoint ViewPoint(PScreen*, const ViewSpec*, float x, float y) override;
    ViewItem Pick(PScreen* screen, const ViewSpec*, int x, int y) override;
    ViewBox PickBounds(PScreen* screen, const ViewItem& item) override;
    ViewOptions ViewInfo() override;

    void Reset() override { colours_.SetSize(kPaletteSize); }
    int MemorySize() const override;

    int ShownColourCount() const override { return Count(); }
    host::Rgb ShownColour(int index) const override;
    void HoldForScreen() override { AddRef(); }
    void ReleaseFromScreen() override { Release(); }

protected:
    explicit PPalette(PClassDescriptor& descriptor) : PResource{descriptor} {}

private:
    PArray<Colour> colours_ = PArray<Colour>(kPaletteSize);
    std::shared_ptr<PPalette> self_{this, [](PPalette*) {}};  // owns nothing: its end expires the weak pointers
};

// Unlike other shared-file resources, a palette whose own file is missing is null.
Ref<PPalette> FindPalette(const String& name, Storage storage = Storage::kOwnFile, bool shared = true);
inline Ref<PPalette> CreatePalette(bool shared = true) { return PPalette::Class.Create(shared); }

// Whether a palette of that name is loaded or has a file of its own.
bool PaletteExists(std::string_view name);
