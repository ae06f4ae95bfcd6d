#pragma once

#include <array>

#include "landscape/render_state.h"
#include "landscape/stretch.h"

class PLandscape;
class PLandscapeLayer;
class PLandscapeRenderer;
class PTile;

// Takes rays from tile to tile during one layer's pass, and hands each stretch that may show something to the routine
// for its tile. The frame's and the layer's values must be bound in the state before it is made, and the dispatcher
// binds the rest there for each stretch.
class ColumnDispatcher {
public:
    ColumnDispatcher(PLandscapeRenderer& renderer, const PLandscapeLayer& layer, PVoxelRenderState& state);

    // Advances a screen column's ray to the edge of its tile or to the layer's far end, whichever comes first. A ray
    // that can meet nothing more, off the grid or above every summit, is finished instead.
    void StepColumnTile(int screenColumn);

private:
    bool RisesAboveAll(const PVoxelRay& ray) const;
    bool DrawStretch(int screenColumn, const PTile& tile, int samples);
    void SetUpTile(const PTile& tile, int octant);

    PLandscapeRenderer& renderer_;
    const PLandscapeLayer& layer_;
    const PLandscape& landscape_;
    PVoxelRenderState& state_;
    int spanMask_;
    bool writesDepth_;

    // Neighbouring columns mostly meet the same tile in the same octant, and then share its set-up.
    const PTile* lastTile_ = nullptr;
    int stepperMode_ = 0;
    int spanModeBase_ = 0;
    std::array<StretchRoutine, 2> routines_{};  // without and with depth
};
