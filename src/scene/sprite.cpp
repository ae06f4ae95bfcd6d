#include "scene/sprite.h"

#include <algorithm>
#include <utility>

#include "core/maths/convert.h"
#include "imaging/blit/sprite_blit.h"
#include "raster/viewport.h"

OSprite::OSprite(PFrame* parent) : P3DObject({}, parent) {
    SetKind(FrameKind::kSprite);
    rotationMode = RotationMode::kPositionOnly;
    SetRenderFlags(Flags() | RenderFlags::kConstantDepthTest);
}

void OSprite::Play(Ref<PBtmSeq> newSequence, PlayMode mode) {
    sequence = std::move(newSequence);
    playMode = mode;
    playhead = {};
}

void OSprite::Update(PFrame* parent) {
    P3DObject::Update(parent);
    UpdateViewBounds();

    if (sequence && !HasEnded()) {
        const Exposure* exposure = playhead.Advance(*sequence, playMode, timeScale);
        hasPicture_ = exposure && exposure->bitmap;
    } else {
        hasPicture_ = static_cast<bool>(bitmap);
    }

    if (hasPicture_ && view.t.z > 0 && view.t.z < static_cast<float>(ViewportState.FarDistance)) {
        Project();
        ShowInView(kCameraView);
    } else {
        HideInView(kCameraView);
    }
    InsertInDepthBuckets();
}

void OSprite::Project() {
    const Vec2 onScreen = ViewportState.Project(view.t);
    screenX_ = onScreen.x;
    screenY_ = onScreen.y;
    projectionScale_ = ViewportState.FocalX / view.t.z;
}

void OSprite::Draw() {
    if (!hasPicture_) return;
    if (Flags() & (RenderFlags::kInterpolatedDepthTest | RenderFlags::kConstantDepthTest))
        blitFlags |= BlitFlags::kDepthTest;
    if (Flags() & RenderFlags::kTranslucentRuns) blitFlags |= BlitFlags::kTranslucentRuns;

    const int nearFace = ToInt((view.t.z - depthExtent / 2) * ViewportState.DepthScale);
    PSpriteBlit blit{
        .flags = blitFlags,
        .translucency = table.Get(),
        .displacement = displacement,
        .x = screenX_,
        .y = screenY_,
        .zoom = scale * projectionScale_,
        .depth = static_cast<std::uint32_t>(std::max(nearFace, 0)),
    };
    if (!sequence) {
        blit.ShowCentred(bitmap.Get());
    } else if (const Exposure* exposure = sequence->ExposureAt(playhead.frame)) {
        blit.Show(*exposure);
    }
    if (blit.source) DrawSprite(blit);
}
