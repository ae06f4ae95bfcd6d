#pragma once

#include <cstdint>
#include <string_view>

#include "core/containers/array.h"
#include "imaging/bitmap/rlc_bitmap.h"

struct FontCharacter {
    Ref<PRlcBitmap> bitmap;
    std::int32_t baseOffset = 0;  // pixels by which it is drawn above the text's top edge
};

// A picture for each character. Lengths are in pixels.
class PFont final : public PResource {
public:
    static constexpr float kDefaultXSpacing = 1;
    static constexpr float kDefaultYSpacing = 16;
    static constexpr float kDefaultBlankWidth = 16;

    static ResourceClass<PFont> Class;
    PFont() : PResource{Class} {}
    ~PFont() override;

    // Null and 0 for a character that the font lacks.
    PRlcBitmap* Picture(char code) const;
    int BaseOffset(char code) const;

    // The width by which a text is aligned. It counts spacing after blanks too, and nothing for missing pictures.
    int TextWidth(std::string_view text) const;

    // Reads the pictures from their files again, to realise them onto the palette target of the moment.
    void Reload();
    void Reset() override;

    PArray<FontCharacter> characters;   // by byte value
    float xSpacing = kDefaultXSpacing;  // after every picture
    float ySpacing = kDefaultYSpacing;  // only stored
    float blankWidth = kDefaultBlankWidth;
};

inline Ref<PFont> FindFont(const String& name, Storage storage = Storage::kOwnFile, bool shared = true) {
    return PFont::Class.FindOrLoad(name, storage, shared);
}

// The font in which texts are laid out from now on. It is not kept alive.
inline PFont* CurrentFont = nullptr;
inline PFont* SetCurrentFont(PFont* font) { return CurrentFont = font; }
