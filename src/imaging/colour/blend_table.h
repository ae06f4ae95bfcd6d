#pragma once

#include <span>
#include <string_view>

#include "core/object.h"
#include "core/ref.h"
#include "imaging/colour/color_lut.h"

inline constexpr int kShadeBits = 6;
inline constexpr int kShadeCount = 1 << kShadeBits;

// How a material answers to light: every palette colour in 64 shades. Shaders find it by name and hold no reference,
// so it must outlive the drawing of whatever uses it.
class PBlendTable final : public PNamedObject {
public:
    explicit PBlendTable(String name);
    ~PBlendTable() override;

    // Makes both tables anew for the CurrentRemap, so never keep their addresses from one frame to the next. The model
    // colours are offsets in which 128 changes nothing; the first is for the last shade.
    void Build(std::span<const Colour> model);

    // Both are null until the first Build.
    const PColorLut* ColourByShade() const { return colourByShade_.Get(); }  // a row of shades for each colour
    const PColorLut* ShadeByColour() const { return shadeByColour_.Get(); }  // a row of colours for each shade

private:
    Ref<PColorLut> colourByShade_;
    Ref<PColorLut> shadeByColour_;
};

// For shaders that name no known table. Set by whoever makes the tables; cleared when that one is destroyed.
inline PBlendTable* DefaultBlendTable = nullptr;

// Null when no living table has that name.
PBlendTable* FindBlendTable(std::string_view name);
