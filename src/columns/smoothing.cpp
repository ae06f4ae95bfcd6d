#include "columns/smoothing.h"

#include "imaging/colour/color_tables.h"
#include "landscape/render_state.h"
#include "world/terrain/map_units.h"

namespace {

PVoxelRenderState& state = VoxelState;

constexpr int kFractionMask = kOneCell - 1;

// The ranges that count as interior when the minor axis is y.
constexpr int kFirstInteriorOffset = 385;
constexpr int kLastInteriorOffset = 32383;
constexpr int kFirstInteriorCell = 257;
constexpr int kLastInteriorCell = 15997;

std::uint8_t Mix(std::uint8_t first, std::uint8_t second) {
    return Average50 && Average50->Entries() ? Average50->At(first, second) : first;
}

// The height of an altitude that has 16 fraction bits.
VoxelHeight HeightOf(int altitude) {
    return state.HeightShiftLow >= 0 ? altitude << state.HeightShiftLow : altitude >> -state.HeightShiftLow;
}

}  // namespace

template <MapAxis Minor>
SmoothedCell<Minor>::SmoothedCell(BorderRule rule)
    : rule_(rule),
      offset_(state.TexelIndex),
      fraction_((Minor == MapAxis::kX ? state.TileX : state.TileY) & kFractionMask) {}

template <MapAxis Minor>
bool SmoothedCell<Minor>::IsInterior() const {
    const int cell = offset_ / CellStride(MapAxis::kX);
    if constexpr (Minor == MapAxis::kY) {
        if (rule_ == BorderRule::kByOffset) return offset_ >= kFirstInteriorOffset && offset_ <= kLastInteriorOffset;
        return cell >= kFirstInteriorCell && cell <= kLastInteriorCell;
    } else {
        if (rule_ == BorderRule::kByOffset) return cell % kTileCells != 0;
        const int inRowPair = cell % (2 * kTileCells);
        return inRowPair > 1 && inRowPair < 2 * kTileCells - 1;
    }
}

// The cell stands in for a neighbour that lies outside the level.
template <MapAxis Minor>
int SmoothedCell<Minor>::NeighbourOffset(int direction) const {
    const int place = offset_ / CellStride(Minor) % kTileCells + direction;
    const bool inLevel = place >= 0 && place < kTileCells >> state.LayerIndex;
    const bool runsOn = rule_ == BorderRule::kByCellNumber && state.LayerIndex == 0;
    return inLevel || runsOn ? offset_ + direction * CellStride(Minor) : offset_;
}

template <MapAxis Minor>
std::uint8_t SmoothedCell<Minor>::PreviousColour() const {
    return state.TexelBase[NeighbourOffset(-1)];
}

template <MapAxis Minor>
void SmoothedCell<Minor>::LowerTop() const {
    const int altitude = state.TerrainHeight.Units() >> state.HeightShift;
    const auto riseOver = [&](int direction) { return altitude - state.TexelBase[NeighbourOffset(direction) + 1]; };
    if (const int rise = riseOver(-1); rise > 0) {
        state.TerrainHeight -= HeightOf((-fraction_ & kFractionMask) * rise);
    } else if (const int fall = riseOver(+1); fall > 0) {
        state.TerrainHeight -= HeightOf(fraction_ * fall);
    }
}

template <MapAxis Minor>
ColourBands SmoothedCell<Minor>::Bands() const {
    const std::uint8_t colour = state.TexelBase[offset_];
    const std::uint8_t upper = fraction_ < kOneCell / 2 ? Mix(colour, PreviousColour()) : colour;
    return {Mix(upper, state.PrevSampleColour), upper, (state.TerrainHeight + state.PrevSampleHeight).Units() / 2};
}

template class SmoothedCell<MapAxis::kX>;
template class SmoothedCell<MapAxis::kY>;

bool FollowsPreviousVoxel() {
    const PVoxelRay& ray = *state.CurrentRay;
    return state.SpanPrimed && ray.RowHeight - state.PrevRowHeight <= ray.SlopeDelta * 2;
}

void RecordVoxel(std::uint8_t colour) {
    state.PrevSampleColour = colour;
    state.PrevSampleHeight = state.TerrainHeight;
    state.PrevRowHeight = state.CurrentRay->RowHeight;
    state.SpanPrimed = true;
}
