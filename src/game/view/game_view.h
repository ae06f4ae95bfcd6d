#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/ref.h"
#include "game/view/menu_background.h"
#include "imaging/overlay/overlay.h"
#include "landscape/renderer.h"
#include "match/view_state.h"
#include "platform/display/display.h"
#include "scene/camera.h"
#include "scene/render_view.h"

class PBlendTable;
class PFont;
class POverlaySprite;
class PRemappingPalette;
class StatusPanel;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;

// Any of them is null when it could not be loaded.
struct GameFonts {
    Ref<PFont> small;    // labels, scores and messages
    Ref<PFont> figures;  // the round's clock
    Ref<PFont> large;    // menus and titles
};

// Turns the game into pictures. It owns the display and everything that draws on it; GameViewMode says what is drawn.
// It is the MainView for as long as it lives.
class GameView {
public:
    // Without a stored detail level, the processor's speed chooses one.
    explicit GameView(std::optional<int> storedDetailLevel);
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;
    ~GameView();

    PDisplay& Display() { return display_; }
    PCamera& Camera() { return camera_; }
    const GameFonts& Fonts() const { return fonts_; }
    StatusPanel& Panel() { return *panel_; }  // a new one after every LoadWorldLook

    // From 0 to 3: fixes the landscape's layers, the far clip and the arena's optional lights.
    int DetailLevel() const { return detailLevel_; }
    void SetDetailLevel(int level);

    // The scene to draw and to hang the sounds in, or none.
    void SetWorld(PSceneRoot* root);

    // Makes the palette the one that is shown and that bitmaps and colour tables are fitted to.
    void UsePalette(PRemappingPalette* palette);

    // Makes anew what depends on the current palette: the materials, the fonts, the panel and the menu's background.
    void LoadWorldLook();

    // A frame is these two: the first updates the scene, the second draws and presents it.
    void SetupProjection();
    void Render();

    void ClearAllPages();
    void RestoreMode();  // to kScreenWidth x kScreenHeight

    // A frozen view keeps its picture and its colours, whatever is drawn or loaded. It starts again from black, in
    // the current palette.
    void Freeze();
    void Unfreeze();

    // Keeps a sprite on the screen for the rest of the run.
    POverlaySprite& AddLastingSprite();

private:
    void LoadMaterials();
    void LoadFonts();
    void RenderGame();
    void ApplyDepthCue();
    void ApplyFlashTint();

    PDisplay display_;
    PCamera camera_;
    RenderView sceneView_;
    std::optional<PLandscapeRenderer> renderer_;
    PSortList sortList_;
    PSortListDrawer overlays_;
    std::vector<std::unique_ptr<PBlendTable>> materialRamps_;
    GameFonts fonts_;
    std::unique_ptr<StatusPanel> panel_;
    MenuBackground menuBackground_;
    std::vector<std::unique_ptr<POverlaySprite>> lastingSprites_;
    int detailLevel_ = 0;
    bool tinted_ = false;
};

inline GameView* MainView = nullptr;
