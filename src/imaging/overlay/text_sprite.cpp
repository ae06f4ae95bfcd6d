#include "imaging/overlay/text_sprite.h"

#include <algorithm>

#include "core/maths/convert.h"
#include "imaging/overlay/font.h"
#include "platform/display/screen.h"

namespace {

constexpr char kSubstitute = '?';

Vec2 ScreenSize() {
    if (!CurrentScreen) return {1, 1};
    return {static_cast<float>(std::max(CurrentScreen->Width(), 1)),
            static_cast<float>(std::max(CurrentScreen->Height(), 1))};
}

std::uint8_t ToLayer(float layer) { return static_cast<std::uint8_t>(ToWrapped(layer)); }

float ShareLeftOfX(TextAlignment alignment) {
    if (alignment == TextAlignment::kCentre) return 0.5f;
    return alignment == TextAlignment::kRight ? 1 : 0;
}

}  // namespace

PTextSprite::PTextSprite(const Vec3& position, std::string_view text, PColorLut* table, TextAlignment alignment)
    : position_(position), alignment_(alignment), table_(Ref<PColorLut>::Share(table)) {
    SetText(text);
}

void PTextSprite::SetText(std::string_view text) {
    if (text_ == text || (!CurrentFont && !text.empty())) return;
    text_ = text;
    characters_.clear();
    if (text_.IsEmpty()) return;

    MakeCharacters(*CurrentFont);
    const auto width = static_cast<float>(CurrentFont->TextWidth(text_));
    PlaceCharacters(position_.x - ShareLeftOfX(alignment_) * width / ScreenSize().x);
}

void PTextSprite::MakeCharacters(const PFont& font) {
    float pen = 0;
    for (const char code : text_.View()) {
        if (code == ' ') {
            pen += font.blankWidth;
            continue;
        }
        PRlcBitmap* picture = font.Picture(code) ? font.Picture(code) : font.Picture(kSubstitute);
        if (!picture) continue;

        auto sprite = std::make_unique<POverlaySprite>();
        sprite->bitmap = Ref<PBitmap>::Share(picture);
        sprite->table = table_;
        const int centreX = picture->Width() / 2;  // whole pixels, like the sprite's hot spot
        const int centreY = picture->Height() / 2;
        const Vec2 centre{static_cast<float>(centreX), static_cast<float>(centreY)};
        characters_.push_back({std::move(sprite), centre + Vec2{pen, -static_cast<float>(font.BaseOffset(code))}});
        pen += static_cast<float>(picture->Width()) + font.xSpacing;
    }
}

void PTextSprite::PlaceCharacters(float left) {
    const Vec2 screen = ScreenSize();
    for (const auto& [sprite, offset] : characters_) {
        sprite->x = left + offset.x / screen.x;
        sprite->y = position_.y + offset.y / screen.y;
        sprite->SetLayer(ToLayer(position_.z));
    }
}

void PTextSprite::SetPosition(const Vec3& position) {
    position_ = position;
    PlaceCharacters(position.x);
}

void PTextSprite::Move(const Vec3& offset) {
    position_ += offset;
    ForEachSprite([&](POverlaySprite& sprite) {
        sprite.x += offset.x;
        sprite.y += offset.y;
        sprite.SetLayer(ToLayer(sprite.Layer() + offset.z));
    });
}
