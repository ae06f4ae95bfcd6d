#include "imaging/overlay/overlay_sprite.h"

#include <cmath>

#include "platform/display/screen.h"

namespace {

// A whole number of pixels may come back from a screen fraction a hair too small, and the blitter truncates: without
// the rounding, some letters of a text would stand a pixel to the left of their place.
float ToPixels(float fraction, int screenSize) {
    constexpr float kStepsPerPixel = 256;
    return std::round(fraction * static_cast<float>(screenSize) * kStepsPerPixel) / kStepsPerPixel;
}

}  // namespace

void POverlaySprite::Draw(PScreen& target) {
    const bool inPixels = flags & kPixelPosition;
    PSpriteBlit blit{
        .flags = flags,
        .translucency = table.Get(),
        .displacement = displacement,
        .x = inPixels ? x : ToPixels(x, target.Width()),
        .y = inPixels ? y : ToPixels(y, target.Height()),
        .zoom = scale,
        .depthCueLevel = shade,
    };
    if (!sequence) {
        blit.ShowCentred(bitmap.Get());
    } else if (const Exposure* exposure = playhead.Advance(*sequence, loop ? PlayMode::kLoop : PlayMode::kOnce)) {
        blit.Show(*exposure);
    }
    if (!blit.source) return;
    SpriteTarget = &target;
    DrawSprite(blit);
}
