#include "game/frontend/screens/screen_parts.h"

#include "game/view/game_view.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/overlay/font.h"
#include "match/pilots.h"

String NamedText(std::string_view key, String name) {
    if (PTextTable* table = CurrentTextTable()) table->SetParameter(0, std::move(name));
    return LanguageText(key);
}

String NumberedText(std::string_view key, int number) { return NamedText(key, String::FromLong(number)); }

void UseFont(TextSize size) {
    const GameFonts& fonts = MainView->Fonts();
    SetCurrentFont((size == TextSize::kLarge ? fonts.large : fonts.small).Get());
}

std::unique_ptr<PTextSprite> MakeText(std::string_view text, const Vec3& position, PColorLut* table,
                                      TextAlignment alignment, TextSize size) {
    UseFont(size);
    return std::make_unique<PTextSprite>(position, text, table, alignment);
}

std::unique_ptr<POverlaySprite> MakePicture(Ref<PBitmap> bitmap, const Vec3& position, PColorLut* table) {
    auto picture = std::make_unique<POverlaySprite>();
    picture->bitmap = std::move(bitmap);
    picture->table = Ref<PColorLut>::Share(table);
    picture->flags = POverlaySprite::kPixelPosition;
    picture->x = position.x;
    picture->y = position.y;
    picture->SetLayer(static_cast<std::uint8_t>(position.z));
    return picture;
}

int PictureWidth(const POverlaySprite& picture) { return picture.bitmap ? picture.bitmap->Width() : 0; }

int PictureHeight(const POverlaySprite& picture) { return picture.bitmap ? picture.bitmap->Height() : 0; }

const Pilot& PilotAt(int index) { return Pilots[IsPilotIndex(index) ? index : 0]; }

Ref<PBitmap> FindPortrait(const Pilot& pilot) { return FindPlanarBitmap(pilot.portrait); }

int StridesPerStep() { return MainView->DetailLevel() == 0 ? 2 : 1; }
