#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "core/object.h"
#include "landscape/layer.h"
#include "landscape/render_state.h"

// The camera in the rays' units.
struct RayOrigin {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    VoxelHeight height;
    double angle = 0;  // anticlockwise from +x
    int horizonRow = 0;
    int focalLength = 0;
    bool finite = true;  // false when the camera's place or tilt is not a number: then no ray is cast
};

class PCamera;
class PLandscape;
class PScreen;

// Everything that can be chosen for one layer.
struct LayerSettings {
    int length = 0;  // in map cells
    int lod = 0;
    int depthCueLevel = 0;
    bool tileCut = true;
    int refreshPace = 0;
    bool halfResolution = false;
    bool interpolation = false;
    bool depthWrite = true;

    bool IsValid() const;
};

// Draws a voxel landscape as one camera sees it, with a field of view of 60°, and fills the screen's depth buffer with
// view z × 2^18 / focal length. It is made for one size of screen and draws nothing while the screen has another.
// Camera, landscape and screen are borrowed. The newest renderer is `CurrentLandscapeRenderer`, which is given every
// landscape that is loaded and loses it when it is destroyed.
class PLandscapeRenderer final : public PNamedObject {
public:
    static constexpr int kInitialLayerLength = 383;

    PLandscapeRenderer(const PCamera& camera, const PLandscape* landscape, PScreen& screen);
    ~PLandscapeRenderer() override;

    void SetLandscape(const PLandscape* landscape) { landscape_ = landscape; }
    const PLandscape* Landscape() const { return landscape_; }
    const PCamera& Camera() const { return camera_; }
    PScreen& Screen() const { return screen_; }

    // One frame: `SetupView` and the layers' `Render`, which aims the rays, if there is a landscape; counts the frame
    // either way. The layers are drawn on the frame crew, which is roused first so that it is awake by the time the
    // view is set up.
    void DrawFrame();

    // Turns the camera into what all the rays share. Needs a landscape.
    void SetupView();

    // Then turns it into one ray for each of these screen columns.
    void AimRays(ColumnRange columns);

    // Makes `VoxelState.LayerCount` new layers of `LayerLengths`. All their other settings return to the defaults.
    void BuildLayers();

    // Marks the sky layer and notes the largest refresh pace. To be called when layers or paces have changed.
    void PlanRefresh();

    // Rebuilds the layers as one to eight valid settings describe them, nearest first.
    void Configure(std::span<const LayerSettings> plan);

    // Rebuilds the layers with one of them as described and the others at their defaults.
    void ConfigureLayer(int index, const LayerSettings& settings);

    // Rebuilds the layers, all at their defaults, with one length changed.
    void SetLayerLength(int index, int length);

    LayerSettings SettingsOf(int index) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    PLandscapeLayer& Layer(int index) const { return *layers_[index]; }

    int Width() const { return static_cast<int>(rays_.size()); }
    int Height() const { return height_; }
    int FocalLength() const { return focalLength_; }
    int SkyPeriod() const;                          // pixels of sky in a full turn
    int HorizonRow() const { return horizonRow_; }  // counted up from the bottom row
    VoxelHeight Summit() const { return summit_; }  // of the landscape's highest voxel, as `SetupView` found it

    // True while the screen is as it was when the renderer was made and its view last set up.
    bool FitsScreen() const;

    // By screen column, from the left.
    PVoxelRay& Ray(int column) { return rays_[column]; }
    const PVoxelColumn& Column(int column) const { return columns_[column]; }

    // A request for the tile under a pixel, for a frame that is drawn on a screen cleared to 0.
    struct PickRequest {
        int column = -1;  // the pixel going in, the tile coming out
        int row = -1;
        bool hit = false;
    };

    // Answers `Pick` with the tile under the current ray if the pixel has been painted; true if it did.
    bool CheckPick();

    int SpanMask = kAllSpanBits;  // the modes that the layers may use
    int StepperMask = kAllStepperBits;
    std::array<int, kMaxLayers> LayerLengths;
    PickRequest Pick;

private:
    void Apply(int index, const LayerSettings& settings);

    const PCamera& camera_;
    const PLandscape* landscape_;
    PScreen& screen_;
    int height_;
    int focalLength_;
    int horizonRow_ = 0;
    int viewPitch_ = 0;
    VoxelHeight summit_;
    RayOrigin eye_;
    std::vector<std::unique_ptr<PLandscapeLayer>> layers_;
    std::vector<PVoxelRay> rays_;
    std::vector<PVoxelColumn> columns_;
    std::vector<double> columnAngles_;  // from the view direction, positive to the left
};

inline PLandscapeRenderer* CurrentLandscapeRenderer = nullptr;
