#include "columns/steppers.h"

#include <cassert>

#include "columns/column_routines.h"
#include "landscape/render_state.h"
#include "world/terrain/map_units.h"

namespace {

PVoxelRenderState& state = VoxelState;

void StepRay(VoxelHeight rowHeightGrowth) {
    PVoxelRay& ray = *state.CurrentRay;
    ray.RayHeight += ray.HeightStep;
    ray.RowHeight += rowHeightGrowth;
}

void Move(MapAxis axis, int steps = 1) {
    if (axis == MapAxis::kX) {
        state.TileX += steps * (state.ColumnStepX << state.LayerIndex);
    } else {
        state.TileY += steps * (state.ColumnStepY << state.LayerIndex);
    }
}

void FinishStep() {
    Move(MapAxis::kX);
    Move(MapAxis::kY);
    --state.SampleCount;
}

int CellNumber() {
    const int column = state.TileX >> (kCellFractionBits + state.LayerIndex);
    const int row = state.TileY >> (kCellFractionBits + state.LayerIndex);
    assert(column >= 0 && column < kTileCells && row >= 0 && row < kTileCells);
    return row * kTileCells + column;
}

void LookAtVoxel() {
    state.TexelIndex = CellNumber() * CellStride(MapAxis::kX);
    state.TerrainHeight = state.TexelBase[state.TexelIndex + 1] << state.HeightShift;
}

bool CellReachesRay() { return state.CurrentRay->RayHeight <= state.TerrainHeight; }

// True when that finished the column.
bool DrawIfVisible() { return CellReachesRay() && ColumnSpanRoutine() != 0; }

}  // namespace

int ColumnStepFlat() {
    state.TerrainHeight = 0;
    do {
        StepRay(state.CurrentRay->SlopeDelta);
        state.TexelIndex = CellNumber();
        if (DrawIfVisible()) return 1;
        FinishStep();
    } while (state.SampleCount > 0);
    return 0;
}

int ColumnStepVoxel() {
    assert(state.SampleCount >= 1);
    do {
        StepRay(state.CurrentRay->RowHeightDelta);
        LookAtVoxel();
        if (DrawIfVisible()) return 1;
        FinishStep();
    } while (state.SampleCount > 0);
    return 0;
}

template <MapAxis Minor>
int ColumnStepVoxelTwoCell() {
    assert(state.SampleCount >= 1);
    for (; state.SampleCount > 1; --state.SampleCount) {
        StepRay(state.CurrentRay->RowHeightDelta);
        Move(Minor);
        LookAtVoxel();
        if (CellReachesRay()) {
            Move(Minor, -1);
            LookAtVoxel();
            if (DrawIfVisible()) return 1;
            Move(Minor);
            LookAtVoxel();
            if (DrawIfVisible()) return 1;
        }
        Move(Minor == MapAxis::kX ? MapAxis::kY : MapAxis::kX);
    }
    // The last move may leave the tile, so the last step looks at one cell only.
    return ColumnStepVoxel();
}

template int ColumnStepVoxelTwoCell<MapAxis::kX>();
template int ColumnStepVoxelTwoCell<MapAxis::kY>();
