#include "landscape/layer.h"

#include <algorithm>

#include "host/system/work_crew.h"
#include "imaging/colour/color_tables.h"
#include "landscape/column_dispatcher.h"
#include "landscape/renderer.h"
#include "landscape/sky.h"
#include "platform/display/screen.h"

namespace {

// The shared depth buffer has the size of the screen that published it, and of no other.
std::uint32_t* DepthBufferOf(const PScreen& screen) {
    return &screen == CurrentScreen && screen.Pitch() % kPixelsPerDepth == 0 ? DepthBuffer : nullptr;
}

}  // namespace

PLandscapeLayer::PLandscapeLayer(int index, int farDistance, PLandscapeRenderer& renderer)
    : index_(index), farDistance_(farDistance), renderer_(renderer), pitch_(renderer.Screen().Pitch()) {}

void PLandscapeLayer::Render() {
    PScreen& screen = renderer_.Screen();
    std::uint8_t* pixels = screen.Lock();
    if (!pixels) return;
    if (renderer_.Landscape() && renderer_.FitsScreen()) {
        StartFrame(pixels);
        DrawBands();
    }
    screen.Unlock();
}

// Binds the buffers, and covers what the landscape left open in the frame before with sky and the farthest depth.
void PLandscapeLayer::StartFrame(std::uint8_t* pixels) {
    const PScreen& screen = renderer_.Screen();
    if (screen.Pitch() != pitch_) {
        pitch_ = screen.Pitch();
        zClearExtent_ = skyExtent_ = 0;
    }
    std::uint32_t* depths = DepthBufferOf(screen);
    VoxelState.ScreenBase = pixels;
    VoxelState.ZBufferBase = reinterpret_cast<std::uint8_t*>(depths);
    VoxelState.Pitch = pitch_;
    VoxelState.BlendTable = AverageCC ? AverageCC->Entries() : nullptr;

    if (depths) std::fill_n(depths, (zClearExtent_ + kPixelsPerDepth - 1) / kPixelsPerDepth, kFarthestDepth);
    DrawSky(renderer_, {pixels, static_cast<std::size_t>(skyExtent_)});
}

// A ray paints only its own column, so the screen is cut into bands of columns that are drawn side by side: one thread
// aims a band's rays and draws it through all the layers, with a state of its own. A band starts at a multiple of four
// columns, so no two share a depth word or a pair of half-resolution pixels. It is as wide as a cache line of pixels:
// threads that wrote into the same lines would keep taking them from each other.
void PLandscapeLayer::DrawBands() {
    constexpr int kBandWidth = 64;
    static_assert(kBandWidth % kPixelsPerDepth == 0);
    const int width = renderer_.Width();
    bandOpenings_.resize((width + kBandWidth - 1) / kBandWidth);
    auto drawBand = [&](int band) {
        PVoxelRenderState state = VoxelState;
        const ColumnRange columns{band * kBandWidth, std::min((band + 1) * kBandWidth, width)};
        renderer_.AimRays(columns);
        for (int index = index_; index < renderer_.LayerCount(); ++index) {
            bandOpenings_[band][index] = renderer_.Layer(index).Draw(state, columns);
        }
    };
    host::FrameCrew().Share(static_cast<int>(bandOpenings_.size()), drawBand);

    for (int index = index_; index < renderer_.LayerCount(); ++index) {
        int lowest = -1;
        for (const Openings& band : bandOpenings_) lowest = std::max(lowest, band[index]);
        renderer_.Layer(index).RecordExtents(lowest);
    }
}

// Returns the lowest screen offset that was still open when the layer began.
int PLandscapeLayer::Draw(PVoxelRenderState& state, ColumnRange columns) {
    state.LayerIndex = index_;
    state.Lod = Lod;
    if (index_ > 0 && Lod != renderer_.Layer(index_ - 1).Lod) DoubleSteps(columns);
    const int lowestOpen = LowestOpen(columns);
    StepColumns(state, columns);
    return lowestOpen;
}

void PLandscapeLayer::DoubleSteps(ColumnRange columns) {
    const int stride = ColumnStride();
    for (int column = columns.first; column < columns.end; column += stride) {
        PVoxelRay& ray = renderer_.Ray(column);
        ray.HeightStep += ray.HeightStep;
        ray.SlopeDelta += ray.SlopeDelta;
        ray.RowHeightDelta += ray.RowHeightDelta;
    }
}

int PLandscapeLayer::LowestOpen(ColumnRange columns) const {
    const int stride = ColumnStride();
    int lowest = -1;
    for (int column = columns.first; column < columns.end; column += stride) {
        lowest = std::max(lowest, renderer_.Ray(column).ScreenOffset);
    }
    return lowest;
}

// The sky must reach down to where the last layer starts, and the cleared depth to where depth writing ends.
void PLandscapeLayer::RecordExtents(int lowestOpen) {
    const bool last = index_ == renderer_.LayerCount() - 1;
    const bool endsDepth = DepthWrite ? last : index_ > 0 && renderer_.Layer(index_ - 1).DepthWrite;
    PLandscapeLayer& first = renderer_.Layer(0);
    if (last) first.skyExtent_ = OpenExtent(lowestOpen);
    if (endsDepth) first.zClearExtent_ = OpenExtent(lowestOpen);
}

// The bytes from the top of the image through the lowest pixel that is still unpainted. With none left it is the
// whole image, since nothing tells where the next frame will open up.
int PLandscapeLayer::OpenExtent(int lowestOpen) const {
    const int imageSize = renderer_.Height() * VoxelState.Pitch;
    return lowestOpen < 0 ? imageSize : std::min(lowestOpen + ColumnStride(), imageSize);
}

// All the band's columns advance together, a tile at a time, so that neighbouring rays find the same cells in the
// cache.
void PLandscapeLayer::StepColumns(PVoxelRenderState& state, ColumnRange columns) {
    ColumnDispatcher dispatcher{renderer_, *this, state};
    const int stride = ColumnStride();
    for (bool allDone = false; !allDone;) {
        allDone = true;
        for (int column = columns.first; column < columns.end; column += stride) {
            const PVoxelRay& ray = renderer_.Ray(column);
            if (ray.DoneLayer >= index_) continue;
            dispatcher.StepColumnTile(column);
            if (ray.DoneLayer < index_) allDone = false;
        }
    }
}

int PLandscapeLayer::ColumnStride() const { return renderer_.SpanMask & SpanBits & kSpanHalfResolution ? 2 : 1; }
