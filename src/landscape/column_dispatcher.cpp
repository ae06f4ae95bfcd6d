#include "landscape/column_dispatcher.h"

#include <algorithm>
#include <cstdlib>

#include "landscape/renderer.h"
#include "landscape/stretch.h"
#include "world/terrain/landscape.h"
#include "world/terrain/textured_tile.h"

namespace {

static_assert(kVoxelTileFlag == kStepperVoxels && kTexturedTileFlag == kSpanTextured);

constexpr int kTileIndexShift = kTileShift + kCellFractionBits;
constexpr int kLastInTile = (1 << kTileIndexShift) - 1;
static_assert(kTileIndexShift <= 23, "a slope divider is exact only below 2^23");
constexpr int kMaxTileRows = 128;

int InTile(std::uint32_t position) { return static_cast<int>(position & kLastInTile); }

const PLandscapeCell* CellUnder(const PLandscape& landscape, const PVoxelRay& ray) {
    const auto column = static_cast<int>(ray.X >> kTileIndexShift);
    const auto row = static_cast<int>(ray.Y >> kTileIndexShift);
    return row < kMaxTileRows ? landscape.FindCell(column, row) : nullptr;
}

// Counted along the major axis, with the cell that the ray is in.
int CellsToTileEdge(const PVoxelRay& ray, const PVoxelColumn& column) {
    const bool alongX = column.MajorAxis == MapAxis::kX;
    const int majorCell = InTile(alongX ? ray.X : ray.Y) >> kCellFractionBits;
    const int majorCount = column.MajorStep > 0 ? kTileCells - majorCell : majorCell + 1;
    if (column.Slope == 0) return majorCount;

    const int minor = InTile(alongX ? ray.Y : ray.X);
    const int room = column.Slope > 0 ? kLastInTile - minor : minor;
    const auto wholeSlopes =
        static_cast<int>(static_cast<std::uint64_t>(room) * column.SlopeDivider >> kSlopeDividerShift);
    return std::min(majorCount, wholeSlopes + 1);
}

void Rebase(PVoxelRay& ray, const PLandscapeCell& cell) {
    const VoxelHeight base = static_cast<int>(cell.baseAltitude << VoxelHeight::kCellShift);
    ray.RayHeight += ray.BaseHeight - base;
    ray.BaseHeight = base;
}

int HeightShiftOf(const PTile& tile) { return VoxelHeight::AltitudeShift(tile.AltShift()); }

bool PassesAbove(const PVoxelRay& ray, const PTile& tile, int cells) {
    const VoxelHeight summit = tile.MaxAlt() << HeightShiftOf(tile);
    const VoxelHeight drop = ray.HeightStep < 0 ? ray.HeightStep * cells : 0;
    return summit - drop - ray.RayHeight < 0;
}

}  // namespace

ColumnDispatcher::ColumnDispatcher(PLandscapeRenderer& renderer, const PLandscapeLayer& layer, PVoxelRenderState& state)
    : renderer_(renderer),
      layer_(layer),
      landscape_(*renderer.Landscape()),
      state_(state),
      spanMask_(state.BlendTable ? renderer.SpanMask : renderer.SpanMask & ~kSpanInterpolated),
      writesDepth_(layer.DepthWrite && layer.RefreshPace() == 0 && state.ZBufferBase) {}

void ColumnDispatcher::StepColumnTile(int screenColumn) {
    PVoxelRay& ray = renderer_.Ray(screenColumn);
    const PVoxelColumn& column = renderer_.Column(screenColumn);
    const PLandscapeCell* cell = CellUnder(landscape_, ray);
    if (!cell || RisesAboveAll(ray)) {
        ray.DoneLayer = PVoxelRay::kFinished;
        return;
    }
    Rebase(ray, *cell);

    int cells = CellsToTileEdge(ray, column);
    const int remaining = column.LayerLimit[layer_.Index()] - ray.Distance;
    const bool limitReached = cells >= remaining;
    if (limitReached && layer_.TileCut) cells = std::max(remaining, 0);

    // The cells after the last whole sample move the ray over the map but leave its heights alone.
    const int samples = cells >> layer_.Lod;
    const PTile* tile = cell->tile.Get();
    if (!tile || !tile->HasLevel(layer_.Lod) || PassesAbove(ray, *tile, cells)) {
        ray.RayHeight += ray.HeightStep * samples;
        ray.RowHeight += ray.SlopeDelta * samples;
    } else if (samples > 0 && DrawStretch(screenColumn, *tile, samples)) {
        ray.DoneLayer = PVoxelRay::kFinished;
        return;
    }

    ray.X += static_cast<std::uint32_t>(column.StepX * cells);
    ray.Y += static_cast<std::uint32_t>(column.StepY * cells);
    ray.Distance += cells;
    if (limitReached) ray.DoneLayer = layer_.Index();
}

// Above the highest summit and not falling, the ray meets nothing more; a height that has wrapped round is below it.
bool ColumnDispatcher::RisesAboveAll(const PVoxelRay& ray) const {
    return !(ray.HeightStep < 0) && renderer_.Summit() < ray.BaseHeight + ray.RayHeight;
}

// True when the column has reached the top of the screen.
bool ColumnDispatcher::DrawStretch(int screenColumn, const PTile& tile, int samples) {
    PVoxelRay& ray = renderer_.Ray(screenColumn);
    const PVoxelColumn& column = renderer_.Column(screenColumn);
    if (&tile != lastTile_ || column.Octant != state_.LastOctant) SetUpTile(tile, column.Octant);

    state_.CurrentRay = &ray;
    state_.CurrentColumn = &column;
    state_.ColumnStepX = column.StepX;
    state_.ColumnStepY = column.StepY;
    state_.SampleCount = samples;
    state_.TileX = InTile(ray.X) >> layer_.Lod;
    state_.TileY = InTile(ray.Y) >> layer_.Lod;

    const bool writesDepth = writesDepth_ && screenColumn % kPixelsPerDepth == 0;
    // On a screen of odd width, the last ray has no pixel to its right.
    if (screenColumn == renderer_.Width() - 1 && spanModeBase_ & kSpanHalfResolution) [[unlikely]] {
        const int spanMode = (writesDepth ? spanModeBase_ | kSpanDepth : spanModeBase_) & ~kSpanHalfResolution;
        return StretchRoutineFor(stepperMode_, spanMode, state_.HeightShift)(state_);
    }
    return routines_[writesDepth](state_);
}

void ColumnDispatcher::SetUpTile(const PTile& tile, int octant) {
    lastTile_ = &tile;
    stepperMode_ = (static_cast<int>(tile.StepperFlags()) | octant | layer_.StepperBits) & renderer_.StepperMask;
    spanModeBase_ = ((static_cast<int>(tile.SpanFlags()) | layer_.SpanBits) & spanMask_) | octant;
    state_.HeightShift = HeightShiftOf(tile);
    routines_ = {StretchRoutineFor(stepperMode_, spanModeBase_, state_.HeightShift),
                 StretchRoutineFor(stepperMode_, spanModeBase_ | kSpanDepth, state_.HeightShift)};

    state_.LastOctant = octant;
    state_.HeightShiftLow = state_.HeightShift - kCellFractionBits;
    state_.TexelBase = tile.Texels() + tile.LevelOffset(layer_.Lod, layer_.DepthCueLevel);
    if (tile.SpanFlags() & kTexturedTileFlag) {
        const auto& textured = static_cast<const PTexturedVoxelTile&>(tile);
        state_.TextureTable = textured.Textures(layer_.Lod, layer_.DepthCueLevel).data();
    }
}
