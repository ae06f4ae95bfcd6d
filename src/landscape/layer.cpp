#include "landscape/layer.h"

#include <algorithm>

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
        for (int index = index_; index < renderer_.LayerCount(); ++index) renderer_.Layer(index).Draw();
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

void PLandscapeLayer::Draw() {
    VoxelState.LayerIndex = index_;
    VoxelState.Lod = Lod;
    if (index_ > 0 && Lod != renderer_.Layer(index_ - 1).Lod) DoubleSteps();
    RecordExtents();
    StepColumns();
}

void PLandscapeLayer::DoubleSteps() {
    const int stride = ColumnStride();
    for (int column = 0; column < renderer_.Width(); column += stride) {
        PVoxelRay& ray = renderer_.Ray(column);
        ray.HeightStep += ray.HeightStep;
        ray.SlopeDelta += ray.SlopeDelta;
        ray.RowHeightDelta += ray.RowHeightDelta;
    }
}

// The sky must reach down to where the last layer starts, and the cleared depth to where depth writing ends.
void PLandscapeLayer::RecordExtents() {
    const bool last = index_ == renderer_.LayerCount() - 1;
    const bool endsDepth = DepthWrite ? last : index_ > 0 && renderer_.Layer(index_ - 1).DepthWrite;
    PLandscapeLayer& first = renderer_.Layer(0);
    if (last) first.skyExtent_ = OpenExtent();
    if (endsDepth) first.zClearExtent_ = OpenExtent();
}

// The bytes from the top of the image through the last pixel that is still unpainted. With none left it is the whole
// image, since nothing tells where the next frame will open up.
int PLandscapeLayer::OpenExtent() const {
    const int stride = ColumnStride();
    int lowest = -1;
    for (int column = 0; column < renderer_.Width(); column += stride) {
        lowest = std::max(lowest, renderer_.Ray(column).ScreenOffset);
    }
    const int imageSize = renderer_.Height() * VoxelState.Pitch;
    return lowest < 0 ? imageSize : std::min(lowest + stride, imageSize);
}

// All columns advance together, a tile at a time, so that neighbouring rays find the same cells in the cache.
void PLandscapeLayer::StepColumns() {
    ColumnDispatcher dispatcher{renderer_, *this};
    const int stride = ColumnStride();
    for (bool allDone = false; !allDone;) {
        allDone = true;
        for (int column = 0; column < renderer_.Width(); column += stride) {
            const PVoxelRay& ray = renderer_.Ray(column);
            if (ray.DoneLayer >= index_) continue;
            dispatcher.StepColumnTile(column);
            if (ray.DoneLayer < index_) allDone = false;
        }
    }
}

int PLandscapeLayer::ColumnStride() const { return renderer_.SpanMask & SpanBits & kSpanHalfResolution ? 2 : 1; }
