#pragma once

#include "landscape/octant.h"

// See `ColumnStepper`.
int ColumnStepFlat();
int ColumnStepVoxel();

template <MapAxis Minor>
int ColumnStepVoxelTwoCell();
