#include "imaging/overlay/font.h"

#include "core/resources/field.h"

ResourceClass<PFont> PFont::Class{
    {.name = "PFont", .fileType = "fnt", .dictionarySize = 64},
    {
        {"Characters",
         &PFont::characters,
         {{"Bitmap", &FontCharacter::bitmap}, {"Base offset", &FontCharacter::baseOffset}}},
        {"X Spacing", &PFont::xSpacing},
        {"Y Spacing", &PFont::ySpacing},
        {"Blank width", &PFont::blankWidth},
    }};

PFont::~PFont() {
    if (CurrentFont == this) CurrentFont = nullptr;
}

PRlcBitmap* PFont::Picture(char code) const {
    const int index = static_cast<unsigned char>(code);
    return characters.HasIndex(index) ? characters[index].bitmap.Get() : nullptr;
}

int PFont::BaseOffset(char code) const {
    const int index = static_cast<unsigned char>(code);
    return characters.HasIndex(index) ? characters[index].baseOffset : 0;
}

int PFont::TextWidth(std::string_view text) const {
    if (text.empty()) return 0;
    double sum = 0;
    for (const char code : text) {
        if (code == ' ') {
            sum = ToInt(sum + blankWidth);
        } else if (const PRlcBitmap* picture = Picture(code)) {
            sum += picture->Width();
        }
    }
    return ToInt(static_cast<double>(text.size() - 1) * xSpacing + sum);
}

void PFont::Reload() {
    for (const FontCharacter& character : characters) {
        if (character.bitmap && character.bitmap->Load()) character.bitmap->AfterLoad();
    }
}

void PFont::Reset() {
    xSpacing = kDefaultXSpacing;
    ySpacing = kDefaultYSpacing;
    blankWidth = kDefaultBlankWidth;
}
