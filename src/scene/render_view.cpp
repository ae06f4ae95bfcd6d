#include "scene/render_view.h"

#include <algorithm>

#include "core/maths/convert.h"
#include "imaging/blit/sprite_blit.h"
#include "platform/display/screen.h"
#include "raster/render_list.h"
#include "raster/viewport.h"
#include "scene/camera.h"
#include "scene/scene_root.h"

namespace {

// Keeps the centre small enough to be added to any projected coordinate.
constexpr int kFarthestCentre = 1 << 20;

Viewport ViewportFor(const PCamera& camera, const PScreen& screen) {
    Viewport viewport{.Width = screen.Width(), .Height = screen.Height(), .Pitch = screen.Pitch()};
    viewport.CentreX = viewport.Width / 2;
    const int halfHeight = viewport.Height / 2;
    const float centreRow = (1 + camera.verticalShift) * static_cast<float>(halfHeight);
    viewport.CentreY = std::clamp(ToInt(centreRow), -kFarthestCentre, kFarthestCentre);
    viewport.FocalX = static_cast<float>(viewport.CentreX) * camera.focalFactor;
    viewport.FocalY = -viewport.FocalX;
    viewport.ZScale = 1 / viewport.FocalX;
    viewport.DepthScale = viewport.ZScale * kDepthUnit;
    viewport.NearDepth = ToInt(camera.Near() * viewport.DepthScale);
    viewport.FarDepth = ToInt(camera.Far() * viewport.DepthScale);
    viewport.FarDistance = ToInt(camera.Far());
    return viewport;
}

}  // namespace

RenderView::RenderView(PSceneRoot* sceneRoot, PCamera* viewCamera, PScreen* target)
    : root(sceneRoot), camera(viewCamera), screen(target) {
    if (!CurrentRenderView) CurrentRenderView = this;
}

RenderView::~RenderView() {
    if (CurrentRenderView == this) CurrentRenderView = nullptr;
}

void SetupProjection(const RenderView& view) {
    if (!view.IsComplete()) return;

    ViewportState = ViewportFor(*view.camera, *view.screen);
    FocalFactor = view.camera->focalFactor;
    HorizonShift = view.camera->verticalShift;
    RenderCommandBuffer.Reset();
    view.root->UpdateScene(*view.camera);
}

void LockRenderTarget(const RenderView& view) {
    if (!view.IsComplete()) return;

    view.root->PrepareObjects();
    ScreenBase = view.screen->Lock();
    if (!ScreenBase) return;
    view.root->DrawObjects();
    view.screen->Unlock();
}
