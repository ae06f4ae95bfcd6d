// The texts and pictures that screens are put together from.
#pragma once

#include <memory>
#include <string_view>

#include "core/text/text_table.h"
#include "imaging/colour/color_tables.h"
#include "imaging/overlay/text_sprite.h"

struct Pilot;

inline constexpr float kScreenMiddle = 0.5f;

// The language text of `key`, with its parameter $0 filled in.
String NamedText(std::string_view key, String name);
String NumberedText(std::string_view key, int number);

enum class TextSize { kLarge, kSmall };

// Makes that font the CurrentFont.
void UseFont(TextSize size);

// `position` is x and y as fractions of the screen, and the layer. Titles are cut into the background through Subber,
// and other texts shine on it through Adder.
std::unique_ptr<PTextSprite> MakeText(std::string_view text, const Vec3& position, PColorLut* table,
                                      TextAlignment alignment = TextAlignment::kCentre,
                                      TextSize size = TextSize::kLarge);

// `position` is the picture's centre in pixels, and the layer. A missing bitmap shows nothing.
std::unique_ptr<POverlaySprite> MakePicture(Ref<PBitmap> bitmap, const Vec3& position, PColorLut* table = nullptr);

// Both are 0 for a missing picture.
int PictureWidth(const POverlaySprite& picture);
int PictureHeight(const POverlaySprite& picture);

// The console can leave any number in CurrentPilot and CurrentStage: one that is no pilot's stands for the first.
const Pilot& PilotAt(int index);
Ref<PBitmap> FindPortrait(const Pilot& pilot);

// Pictures slide by a fixed stride in every step, and by two at the lowest detail level, which is for slow machines.
int StridesPerStep();
