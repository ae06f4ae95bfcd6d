#pragma once

class PCamera;
class PSceneRoot;
class PScreen;

// A scene, the camera that sees it and the screen that shows it. All three are borrowed, and any may be missing.
class RenderView {
public:
    // Becomes the current render view when there is none.
    explicit RenderView(PSceneRoot* sceneRoot = nullptr, PCamera* viewCamera = nullptr, PScreen* target = nullptr);
    RenderView(const RenderView&) = delete;
    RenderView& operator=(const RenderView&) = delete;
    virtual ~RenderView();

    virtual void Draw() {}

    bool IsComplete() const { return root && camera && screen; }

    PSceneRoot* root;
    PCamera* camera;
    PScreen* screen;
};

// Deleting the view that this names clears it.
inline RenderView* CurrentRenderView = nullptr;

// Begins a frame: fills `ViewportState`, empties the render list and updates the scene.
void SetupProjection(const RenderView& view);

// Draws the objects that `SetupProjection` found visible, over whatever the screen holds.
void LockRenderTarget(const RenderView& view);
