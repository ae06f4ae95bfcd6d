#pragma once

#include <cstdint>

#include "core/ref.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/blit/sprite_blit.h"
#include "imaging/colour/color_lut.h"
#include "imaging/overlay/overlay.h"

// An overlay that plays a bitmap sequence against the game clock or, without one, shows a bitmap centred on its place.
class POverlaySprite final : public POverlay {
public:
    // Among `flags`: x and y are pixels.
    static constexpr std::uint32_t kPixelPosition = 0x1000000;

    void Draw(PScreen& target) override;

    Ref<PBitmap> bitmap;
    Ref<PBtmSeq> sequence;
    SequencePlayhead playhead;
    bool loop = false;

    Ref<PColorLut> table;     // blends the picture with what lies behind it
    std::uint32_t flags = 0;  // BlitFlags
    int displacement = 2;
    std::uint8_t shade = 0;  // the depth-cue level
};
