#include "landscape/renderer.h"

#include <algorithm>
#include <cmath>

#include "host/system/work_crew.h"
#include "platform/display/screen.h"
#include "world/terrain/map_units.h"

namespace {

constexpr double kHalfFieldOfView = 0.5235988f;  // 30°
constexpr int kViewsInFullTurn = 6;

// Far beyond any landscape, and low enough for a ray's distance to be counted without overflow.
constexpr int kFarthestDistance = 1 << 30;

int HalfWidth(const PScreen& screen) { return std::max(screen.Width() / 2, 1); }

}  // namespace

bool LayerSettings::IsValid() const {
    return length > 0 && lod >= 0 && lod <= kMaxLod && depthCueLevel >= 0 && depthCueLevel <= kMaxDepthCueLevel &&
           refreshPace >= 0 && refreshPace <= kMaxRefreshPace;
}

PLandscapeRenderer::PLandscapeRenderer(const PCamera& camera, const PLandscape* landscape, PScreen& screen)
    : camera_(camera),
      landscape_(landscape),
      screen_(screen),
      height_(screen.Height()),
      focalLength_(static_cast<int>(HalfWidth(screen) / std::tan(kHalfFieldOfView))),
      rays_(screen.Width()),
      columns_(screen.Width()) {
    CurrentLandscapeRenderer = this;
    for (int column = 0; column < Width(); ++column) {
        const double leftness = 1 - (column + 0.5) / HalfWidth(screen);
        columnAngles_.push_back(std::atan(leftness * std::tan(kHalfFieldOfView)));
    }
    VoxelState.LayerCount = 1;
    VoxelState.DefaultLayerLength = kInitialLayerLength;
    LayerLengths.fill(kInitialLayerLength);
    BuildLayers();
    PlanRefresh();
}

PLandscapeRenderer::~PLandscapeRenderer() {
    if (CurrentLandscapeRenderer == this) CurrentLandscapeRenderer = nullptr;
}

void PLandscapeRenderer::DrawFrame() {
    if (landscape_) {
        host::FrameCrew().Rouse();
        SetupView();
        Layer(0).Render();
    }
    ++VoxelState.FrameCount;
}

void PLandscapeRenderer::BuildLayers() {
    layers_.clear();
    int farDistance = 0;
    for (int index = 0; index < std::clamp(VoxelState.LayerCount, 1, kMaxLayers); ++index) {
        farDistance += std::clamp(LayerLengths[index], 0, kFarthestDistance - farDistance);
        layers_.push_back(std::make_unique<PLandscapeLayer>(index, farDistance, *this));
    }
    VoxelState.FrameCount = 0;
}

void PLandscapeRenderer::PlanRefresh() {
    // The sky goes with the farthest layers that share one pace.
    int skyLayer = LayerCount() - 1;
    while (skyLayer > 0 && Layer(skyLayer - 1).RefreshPace() == layers_.back()->RefreshPace()) --skyLayer;

    VoxelState.LargestRefreshPace = 0;
    for (const auto& layer : layers_) {
        layer->SkyLayer = layer->Index() == skyLayer;
        VoxelState.LargestRefreshPace = std::max(VoxelState.LargestRefreshPace, layer->RefreshPace());
    }
}

void PLandscapeRenderer::Configure(std::span<const LayerSettings> plan) {
    VoxelState.LayerCount = static_cast<int>(plan.size());
    std::ranges::transform(plan, LayerLengths.begin(), &LayerSettings::length);
    BuildLayers();
    for (int index = 0; index < LayerCount(); ++index) Apply(index, plan[index]);
    PlanRefresh();
}

void PLandscapeRenderer::ConfigureLayer(int index, const LayerSettings& settings) {
    SetLayerLength(index, settings.length);
    Apply(index, settings);
    PlanRefresh();
}

void PLandscapeRenderer::SetLayerLength(int index, int length) {
    VoxelState.LayerCount = LayerCount();
    LayerLengths[index] = length;
    BuildLayers();
    PlanRefresh();
}

void PLandscapeRenderer::Apply(int index, const LayerSettings& settings) {
    PLandscapeLayer& layer = Layer(index);
    layer.Lod = settings.lod;
    layer.DepthCueLevel = settings.depthCueLevel;
    layer.TileCut = settings.tileCut;
    layer.SetRefreshPace(settings.refreshPace);
    SetModeBit(layer.SpanBits, kSpanHalfResolution, settings.halfResolution);
    SetModeBit(layer.SpanBits, kSpanInterpolated, settings.interpolation);
    layer.DepthWrite = settings.depthWrite;
}

LayerSettings PLandscapeRenderer::SettingsOf(int index) const {
    const PLandscapeLayer& layer = Layer(index);
    return {.length = LayerLengths[index],
            .lod = layer.Lod,
            .depthCueLevel = layer.DepthCueLevel,
            .tileCut = layer.TileCut,
            .refreshPace = layer.RefreshPace(),
            .halfResolution = (layer.SpanBits & kSpanHalfResolution) != 0,
            .interpolation = (layer.SpanBits & kSpanInterpolated) != 0,
            .depthWrite = layer.DepthWrite};
}

int PLandscapeRenderer::SkyPeriod() const { return kViewsInFullTurn * Width(); }

bool PLandscapeRenderer::FitsScreen() const {
    return screen_.Width() == Width() && screen_.Height() == height_ && screen_.Pitch() == viewPitch_;
}

bool PLandscapeRenderer::CheckPick() {
    const bool onScreen = Pick.column >= 0 && Pick.column < Width() && Pick.row >= 0 && Pick.row < height_;
    if (!onScreen || VoxelState.ScreenBase[Pick.row * VoxelState.Pitch + Pick.column] == 0) return false;
    const auto tileOf = [](std::uint32_t place) { return static_cast<int>(place) >> (kTileShift + kCellFractionBits); };
    Pick = {.column = tileOf(VoxelState.CurrentRay->X), .row = tileOf(VoxelState.CurrentRay->Y), .hit = true};
    return true;
}
