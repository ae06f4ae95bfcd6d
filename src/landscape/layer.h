#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/object.h"
#include "landscape/render_state.h"

class PLandscapeRenderer;

// A band of screen columns, from `first` to below `end`.
struct ColumnRange {
    int first;
    int end;
};

inline constexpr int kMaxLod = 7;
inline constexpr int kMaxDepthCueLevel = 3;
inline constexpr int kMaxRefreshPace = 7;

// A band of distance that is drawn with one set of quality settings. The layers are drawn near to far, each carrying
// on the rays where the one before it left them. The renderer makes and owns them.
class PLandscapeLayer final : public PNamedObject {
public:
    PLandscapeLayer(int index, int farDistance, PLandscapeRenderer& renderer);

    // On layer 0, after `PLandscapeRenderer::SetupView`: draws the sky, this layer and all those behind it, and fills
    // the depth buffer. How far down the sky and the cleared depth reach is learnt from the frame before, so the first
    // frame of a new layer has neither.
    void Render();

    // A layer with a pace other than 0 writes no depth. It is still drawn every frame.
    void SetRefreshPace(int pace) { refreshPace_ = pace; }
    int RefreshPace() const { return refreshPace_; }

    int Index() const { return index_; }
    int FarDistance() const { return farDistance_; }  // in map cells

    int Lod = 0;            // a sample covers 2^Lod cells; at most one more than in the layer before
    int DepthCueLevel = 0;  // which of the tiles' faded copies is read
    bool TileCut = true;    // rays stop at the far distance, not at the next tile edge beyond it
    bool DepthWrite = true;
    bool SkyLayer = false;  // set by `PLandscapeRenderer::PlanRefresh`
    int StepperBits = kStepperDoubleSided;
    int SpanBits = kSpanHalfResolution | kSpanInterpolated | kSpanDepthCue;

private:
    using Openings = std::array<int, kMaxLayers>;  // a band's lowest open offset on entering each layer

    void StartFrame(std::uint8_t* pixels);
    void DrawBands();
    int Draw(PVoxelRenderState& state, ColumnRange columns);
    void DoubleSteps(ColumnRange columns);
    int LowestOpen(ColumnRange columns) const;
    void RecordExtents(int lowestOpen);
    int OpenExtent(int lowestOpen) const;
    void StepColumns(PVoxelRenderState& state, ColumnRange columns);
    int ColumnStride() const;

    int index_;
    int farDistance_;
    int refreshPace_ = 0;
    PLandscapeRenderer& renderer_;

    // Layer 0 only: the bytes, from the top of the image, that the next frame starts by covering, and what the bands
    // found open.
    int pitch_;
    int zClearExtent_ = 0;
    int skyExtent_ = 0;
    std::vector<Openings> bandOpenings_;
};
