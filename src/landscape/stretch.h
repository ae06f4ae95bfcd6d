#pragma once

struct PVoxelRenderState;

// Walks the state's current ray through the stretch bound there, painting what it meets. `TileX` and `TileY` count
// cells of the layer's level of detail, and all `SampleCount` samples (one or more) must lie in the tile.
// Returns true when the column has reached the top of the screen; of the ray, only `ScreenOffset` is then up to date.
using StretchRoutine = bool (*)(const PVoxelRenderState& state);

// The tile stepper for a `StepperMode`, compiled into one loop with the span for a `SpanMode`. `heightShift` is the
// tile's, as the state's `HeightShift` will hold it: the common ones have routines of their own.
StretchRoutine StretchRoutineFor(int stepperMode, int spanMode, int heightShift);
