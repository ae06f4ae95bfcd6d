#pragma once

#include <cstdint>

#include "core/ref.h"
#include "imaging/bitmap/bitmap.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/colour/color_lut.h"
#include "scene/render_object.h"

// A picture, still or animated, that stands in the scene and always faces the viewer.
class OSprite : public P3DObject {
public:
    explicit OSprite(PFrame* parent);

    void Update(PFrame* parent) override;
    void Draw() override;

    // Plays a sequence from its beginning.
    void Play(Ref<PBtmSeq> newSequence, PlayMode mode);
    bool HasEnded() const { return playhead.frame == SequencePlayhead::kEnded; }

    // What the last update found.
    bool HasPicture() const { return hasPicture_; }
    float ScreenX() const { return screenX_; }
    float ScreenY() const { return screenY_; }
    float ProjectionScale() const { return projectionScale_; }  // pixels per world unit

    Ref<PBtmSeq> sequence;  // its last exposure only marks the end
    Ref<PBitmap> bitmap;    // shown, about its middle, when there is no sequence
    SequencePlayhead playhead;
    PlayMode playMode = PlayMode::kOnce;
    float timeScale = 1;  // stretches every exposure

    float scale = 1;          // world units per pixel of the picture
    float depthExtent = 100;  // the depth test takes the sprite to be half of this nearer than it is
    Ref<PColorLut> table;     // for translucency
    std::uint32_t blitFlags = 0;
    int displacement = 0;  // handed to the blitter

private:
    void Project();

    bool hasPicture_ = false;
    float screenX_ = 0;
    float screenY_ = 0;
    float projectionScale_ = 1;
};
