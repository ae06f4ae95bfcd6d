// The renderer's side of `PLandscape`: following loads, and drawing a landscape on its own, outside the game's view.

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "landscape/renderer.h"
#include "platform/display/screen.h"
#include "scene/camera.h"
#include "world/terrain/landscape.h"

namespace {

// The camera and renderer with which a landscape shows itself on one screen.
class Preview {
public:
    Preview(const PLandscape& landscape, PScreen& screen) : renderer_(camera_, &landscape, screen) {}

    bool IsFor(const PScreen& screen) const {
        return &screen == &renderer_.Screen() && screen.Width() == renderer_.Width() &&
               screen.Height() == renderer_.Height();
    }

    PLandscapeRenderer& Renderer() { return renderer_; }

    // The view's height counts from the ground.
    void Draw(const PLandscape& landscape, const ViewSpec& view) {
        SetModeBit(renderer_.SpanMask, kSpanInterpolated, landscape.interpolation);
        SetModeBit(renderer_.SpanMask, kSpanHalfResolution, landscape.halfResolution);
        SetModeBit(renderer_.SpanMask, kSpanTextured, landscape.viewTextures);
        camera_.SetAngles(view.angles);
        camera_.Position() = view.position;
        camera_.Position().y += landscape.AltitudeAt(view.position.x, view.position.z);
        renderer_.SetLandscape(&landscape);
        renderer_.DrawFrame();
    }

private:
    static constexpr float kNear = 10;
    static constexpr float kFar = 1000;
    static constexpr float kClipParameter = 20;

    PCamera camera_{kNear, kFar, kClipParameter};
    PLandscapeRenderer renderer_;
};

class Service final : public LandscapeRenderService {
public:
    Service() { LandscapeRendering = this; }
    ~Service() { LandscapeRendering = nullptr; }

    void OnLoaded(PLandscape& landscape) override {
        if (CurrentLandscapeRenderer) CurrentLandscapeRenderer->SetLandscape(&landscape);
    }

    void OnPurged(PLandscape& landscape) override {
        previews_.erase(&landscape);
        if (CurrentLandscapeRenderer && CurrentLandscapeRenderer->Landscape() == &landscape) {
            CurrentLandscapeRenderer->SetLandscape(nullptr);
        }
    }

    void Draw3D(PLandscape& landscape, PScreen& target, const ViewSpec& view) override {
        PreviewFor(landscape, target).Draw(landscape, view);
    }

    ScreenPoint Pick3D(PLandscape& landscape, PScreen& target, const ViewSpec& view, ScreenPoint pixel) override {
        PLandscapeRenderer::PickRequest& request = PreviewFor(landscape, target).Renderer().Pick;
        request = {.column = pixel.x, .row = pixel.y};
        if (std::uint8_t* pixels = target.Lock()) {
            std::fill_n(pixels, target.Height() * target.Pitch(), 0);
            target.Unlock();
        }
        landscape.Render(&target, &view);
        const auto answer = std::exchange(request, {});
        landscape.Render(&target, &view);
        return answer.hit ? ScreenPoint{answer.column, answer.row} : ScreenPoint{-1, -1};
    }

private:
    Preview& PreviewFor(const PLandscape& landscape, PScreen& target) {
        std::unique_ptr<Preview>& preview = previews_[&landscape];
        if (!preview || !preview->IsFor(target)) preview = std::make_unique<Preview>(landscape, target);
        return *preview;
    }

    std::map<const PLandscape*, std::unique_ptr<Preview>> previews_;
};

Service service;

}  // namespace
