// The game's three fonts. The menus' glyphs are white inside a black border: drawn as they are they stand out on any
// ground, and added to the screen or taken from it the border does nothing. The panel draws the other two through a
// table that keeps only their hue, where a border would run into its glyph, so they are bare and strongly coloured.
#include "datagen/frame/preview.h"
#include "datagen/kit/drawing/lettering.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/kit/saving/resources.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/overlay/font.h"

namespace datagen {
namespace {

constexpr int kCharacterCodes = 256;

// Neighbouring glyphs share a column of border.
constexpr float kSharedBorder = -1;

// Whether the picture's first column is too faint to cast a border of its own.
bool OpensFaintly(const Canvas& picture) {
    const Canvas bordered = Bordered(picture);
    for (int y = 0; y < bordered.Height(); ++y) {
        if (bordered.At(0, y).a > 0) return false;
    }
    return true;
}

// Each maker answers a glyph without its border, whose `rise` counts from the y at which the text is placed.
// Most glyphs end in a column too faint to cast a border, which the next glyph's border covers. One that also began
// with such a column, as "y" does at the tips of its arms, would leave the ground showing between the two, so it loses
// that column.
Glyph MenuGlyph(unsigned char character) {
    Glyph glyph = HintedGlyph(character, 13, 15);
    --glyph.rise;
    while (glyph.picture.Width() > 1 && OpensFaintly(glyph.picture)) {
        glyph.picture = glyph.picture.Cropped(1, 0, glyph.picture.Width() - 1, glyph.picture.Height());
    }
    return glyph;
}

Glyph SmallGlyph(unsigned char character) {
    Glyph glyph{SmallText(std::string(1, static_cast<char>(character))), 2};
    glyph.picture.Fill(ramp::kFire(0.72f), Blend::kAtop);
    return glyph;
}

Glyph FigureGlyph(unsigned char character) {
    constexpr int kFigureHeight = 13;
    Glyph glyph = HintedGlyph(character, 16, 18);
    glyph.picture.Fill(Rgba{1, 0, 0}, Blend::kAtop);
    glyph.rise -= kFigureHeight / 2;
    return glyph;
}

constexpr struct Design {
    const char* name;
    Glyph (*make)(unsigned char);
    float blankWidth, lineHeight;
    Rgba border;
    bool accented;  // has the upper half of Latin-1 too
} kDesigns[] = {
    {"sf", MenuGlyph, 5, 16, kBlack, true},
    {"sksf", SmallGlyph, 3, 8, kClear, false},
    {"skmf", FigureGlyph, 6, 18, kClear, false},
};

void SaveFont(const Design& design) {
    constexpr int kFirstPrintable = 33, kLastAscii = 126, kFirstAccented = 161;
    const Ref<PFont> font = PFont::Class.Create();
    font->characters.SetSize(kCharacterCodes);
    font->xSpacing = kSharedBorder;
    font->ySpacing = design.lineHeight;
    font->blankWidth = design.blankWidth;
    for (int code = kFirstPrintable; code < kCharacterCodes; ++code) {
        if (code > kLastAscii && !(design.accented && code >= kFirstAccented)) continue;
        const Glyph glyph = design.make(static_cast<unsigned char>(code));
        const std::string name = Numbered(std::string{design.name} + "_", code, 3);
        SaveSprite(name, Bordered(glyph.picture, design.border));
        font->characters[code] = {Named<PRlcBitmap>(name), glyph.rise + 1};
    }
    SaveAs(design.name, *font);
}

void PreviewFont(const Design& design) {
    constexpr int kLine = 14;
    Canvas sheet{640, 2 * kLine, ramp::kSteel(0.5f)};
    int pen = 2;
    for (const unsigned char character :
         std::string_view{"Single player: Vexing QUIZ 0123456789 (jump, go!) Load game?"}) {
        const Glyph glyph = design.make(character);
        if (character != ' ') sheet.Draw(Bordered(glyph.picture, design.border), pen, kLine - glyph.rise);
        pen += static_cast<int>(character == ' ' ? design.blankWidth : glyph.picture.Width() + 2 + kSharedBorder);
    }
    Preview(std::string{"font_"} + design.name, sheet);
}

void MakeFonts() {
    for (const Design& design : kDesigns) {
        SaveFont(design);
        if (PreviewsWanted()) PreviewFont(design);
    }
}

const Recipe kFonts{"fonts", Pack::kFonts, MakeFonts};

}  // namespace
}  // namespace datagen
