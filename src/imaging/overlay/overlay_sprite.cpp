#include "imaging/overlay/overlay_sprite.h"

#include "platform/display/screen.h"

void POverlaySprite::Draw(PScreen& target) {
    const bool inPixels = flags & kPixelPosition;
    PSpriteBlit blit{
        .flags = flags,
        .translucency = table.Get(),
        .displacement = displacement,
        .x = inPixels ? x : x * static_cast<float>(target.Width()),
        .y = inPixels ? y : y * static_cast<float>(target.Height()),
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
