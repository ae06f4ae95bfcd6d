#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/maths/vec3.h"
#include "core/text/string.h"
#include "imaging/overlay/overlay_sprite.h"

class PFont;

// Which point of a text lies at its x.
enum class TextAlignment { kLeft, kCentre, kRight };

// A line of text on the screen, as one overlay sprite a character. A position is (x, y, layer), with x and y as
// fractions of the CurrentScreen; y is the top edge.
class PTextSprite {
public:
    PTextSprite(const Vec3& position, std::string_view text, PColorLut* table = nullptr,
                TextAlignment alignment = TextAlignment::kLeft);

    const String& Text() const { return text_; }
    // Lays the text out in the CurrentFont, and is ignored without one. The same text again changes nothing, even if
    // the font has changed.
    void SetText(std::string_view text);

    const Vec3& Position() const { return position_; }
    // Puts the text's left edge there, whatever its alignment.
    void SetPosition(const Vec3& position);
    void Move(const Vec3& offset);

    // Visits the sprites of the present text, from left to right.
    template <class Visit>
    void ForEachSprite(Visit visit) const {
        for (const Character& character : characters_) visit(*character.sprite);
    }

private:
    struct Character {
        std::unique_ptr<POverlaySprite> sprite;
        Vec2 offset;  // pixels from the text's top-left corner to the picture's centre
    };

    void MakeCharacters(const PFont& font);
    void PlaceCharacters(float left);

    std::vector<Character> characters_;
    Vec3 position_;
    TextAlignment alignment_;
    Ref<PColorLut> table_;
    String text_;
};
