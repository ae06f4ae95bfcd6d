#include "game/view/game_view.h"

#include <algorithm>
#include <array>

#include "arena/fixtures/detail_switches.h"
#include "core/console/command.h"
#include "core/console/console.h"
#include "core/low_memory.h"
#include "game/view/status_panel.h"
#include "host/system/machine.h"
#include "imaging/colour/blend_table.h"
#include "imaging/colour/color_tables.h"
#include "imaging/colour/remapping_palette.h"
#include "imaging/overlay/font.h"
#include "imaging/overlay/overlay_sprite.h"
#include "landscape/detail_levels.h"
#include "scene/scene_root.h"
#include "sound/sound_device.h"
#include "vehicles/players/player_hud.h"

namespace {

constexpr int kBitsPerPixel = 8;
constexpr Vec3 kFirstCameraPosition{0, 1500, -564};
constexpr float kFirstVerticalShift = 0.1f;
constexpr float kNearClip = 1;
constexpr std::array<float, kDetailLevelCount> kFarClips{3200, 4000, 4800, 6400};
constexpr std::array<int, kDetailLevelCount - 1> kMegahertzForNextLevel{150, 190, 220};
constexpr int kFewestTeleportSparkles = 4;

// Material k takes its shades from the 16 colours that start at 16 * (k + 1) in the palette "material".
constexpr const char* kMaterials[] = {"default", "chaud_froid", "chaud", "brillant", "metal", "chrome", "mat", "gold"};
constexpr int kMaterialColours = 16;

bool DepthCueSwitch = false;
bool NonVoxelSwitch = true;
bool PanelSwitch = true;

int DetailLevelOfProcessor() {
    const auto reaches = [](int megahertz) { return host::ThisMachine.processorMegahertz >= megahertz; };
    return static_cast<int>(std::ranges::count_if(kMegahertzForNextLevel, reaches));
}

// True when the font was found just now.
bool LoadFont(Ref<PFont>& font, const char* name) {
    if (font) {
        font->Reload();
        return false;
    }
    font = FindFont(name);
    return static_cast<bool>(font);
}

void SetOrReport(const StringArray& arguments, bool& setting, const char* whenOn, const char* whenOff) {
    if (arguments.IsEmpty()) {
        ConsoleOut << (setting ? whenOn : whenOff);
    } else {
        setting = arguments[0] == "on";
    }
}

void SwitchDepthCue(const StringArray& arguments) {
    SetOrReport(arguments, DepthCueSwitch, "depth cueing is now on\n", "depth cueing is now off\n");
}

void SwitchNonVoxels(const StringArray& arguments) {
    SetOrReport(arguments, NonVoxelSwitch, "Non voxels are displayed\n", "Non voxels are not displayed\n");
}

void TogglePanel(const StringArray&) {
    PanelSwitch = !PanelSwitch;
    if (MainView && PanelSwitch) MainView->Panel().Show();
    if (MainView && !PanelSwitch) MainView->Panel().Hide();
    ConsoleOut << (PanelSwitch ? "Panel visible\n" : "Panel invisible\n");
}

void ViewSequence(const StringArray& arguments) {
    Ref<PBtmSeq> sequence = MainView && !arguments.IsEmpty() ? FindBitmapSequence(arguments[0]) : nullptr;
    if (!sequence) {
        ConsoleOut << "Bitmap sequence not found.\n";
        return;
    }
    POverlaySprite& sprite = MainView->AddLastingSprite();
    sprite.sequence = std::move(sequence);
    sprite.table = Ref<PColorLut>::Share(Adder);
    sprite.x = sprite.y = 0.5f;
    TheConsole->Show(false);
}

const PCommand kDepthCue{"depthcue", "[on/off] Depth cueing", SwitchDepthCue};
const PCommand kNonVoxels{"nonvox", "non voxels [on/off]", SwitchNonVoxels};
const PCommand kPanel{"panel", "panel toggle", TogglePanel};
const PCommand kViewSequence{"view_bseq", "[name] View bitmap sequence", ViewSequence};

}  // namespace

GameView::GameView(std::optional<int> storedDetailLevel)
    : camera_(kNearClip, kFarClips[0], 0), sceneView_(nullptr, &camera_, &display_), overlays_(sortList_, display_) {
    using namespace ColorTables;
    MainView = this;
    GameCamera = &camera_;
    SpriteTarget = &display_;
    SetColorTableFlags(kAverage50 | kAdder | kSubber | kLinearRampUp | kAlphaMix | kAverageCC);

    RestoreMode();
    if (!host::IsCtrlHeldAtStartUp()) {
        display_.SetFullScreen(true);
        RestoreMode();
    }
    camera_.Position() = kFirstCameraPosition;
    camera_.verticalShift = kFirstVerticalShift;
    renderer_.emplace(camera_, nullptr, display_);

    for (const char* name : kMaterials) materialRamps_.push_back(std::make_unique<PBlendTable>(name));
    DefaultBlendTable = materialRamps_.front().get();
    SetDetailLevel(storedDetailLevel.value_or(DetailLevelOfProcessor()));
}

GameView::~GameView() {
    ReleaseColorTables();
    SpriteTarget = nullptr;
    GameCamera = nullptr;
    GameViewMode = ViewMode::kNothing;
    MainView = nullptr;
}

void GameView::SetDetailLevel(int level) {
    detailLevel_ = level;
    if (level < 0 || level >= kDetailLevelCount) return;
    ApplyDetailLevel(*renderer_, level, LowMemory);
    camera_.SetClip(kNearClip, kFarClips[level], 0);

    const bool rich = level > 0;
    MiniSpotlights = SpotAndLighthouse = FlameTorchers = SwampFog = GeyserEffects = rich;
    BigSpotlights = true;
    if (!rich) TeleportSparkles = kFewestTeleportSparkles;
}

void GameView::SetWorld(PSceneRoot* root) {
    sceneView_.root = root;
    if (CurrentSoundDevice) CurrentSoundDevice->ReparentSounds(root);
}

void GameView::UsePalette(PRemappingPalette* palette) {
    SetCurrentRemap(palette);
    SetCurrentPalette(PaletteTarget::Remap());
    display_.SetPalette(palette);
    BuildColorTables({}, {}, 0, 0);  // the game does without the one table that the arguments shape
}

void GameView::LoadWorldLook() {
    LoadMaterials();
    LoadFonts();
    panel_.reset();
    panel_ = std::make_unique<StatusPanel>(fonts_);
    menuBackground_.Release();
}

void GameView::LoadMaterials() {
    const Ref<PPalette> palette = FindPalette("material");
    if (!palette) return;
    std::span<const Colour> colours = palette->Colours();
    for (const auto& ramp : materialRamps_) {
        if (colours.size() < 2 * kMaterialColours) return;
        colours = colours.subspan(kMaterialColours);
        ramp->Build(colours.first(kMaterialColours));
    }
}

void GameView::LoadFonts() {
    constexpr float kFigureSpacing = 2;
    LoadFont(fonts_.small, "sksf");
    if (LoadFont(fonts_.figures, "skmf")) fonts_.figures->xSpacing = kFigureSpacing;
    LoadFont(fonts_.large, "sf");
}

void GameView::SetupProjection() { ::SetupProjection(sceneView_); }

void GameView::Render() {
    switch (GameViewMode) {
        case ViewMode::kGame: RenderGame(); break;
        case ViewMode::kMenuBackground:
            if (!menuBackground_.Draw(display_)) display_.Clear();
            LockRenderTarget(sceneView_);
            overlays_.Draw();
            break;
        case ViewMode::kOverlaysOnly:
            display_.Clear();
            overlays_.Draw();
            break;
        case ViewMode::kNothing:
        case ViewMode::kServerBanner: FlashTint = {}; return;
    }
    ApplyFlashTint();
    display_.Flip();
}

void GameView::RenderGame() {
    menuBackground_.Release();
    renderer_->DrawFrame();
    panel_->Draw();
    if (NonVoxelSwitch) {
        LockRenderTarget(sceneView_);
        overlays_.Draw();
    }
    if (DepthCueSwitch) ApplyDepthCue();
    RefreshStatusPanel();
    ProjectOtherShips();
}

// Dims each pixel by the depth of the landscape behind it, through the falling half of its colour's ramp.
void GameView::ApplyDepthCue() {
    constexpr int kPixelsPerDepth = 4;
    constexpr int kDepthShift = 18;
    constexpr std::uint32_t kLevels = kShadeCount / 2;
    std::uint8_t* frame = LinearRampUp && DepthBuffer ? display_.Lock() : nullptr;
    if (!frame) return;
    const std::uint8_t* ramps = LinearRampUp->Entries();
    const int size = display_.Height() * display_.Pitch();
    for (int i = 0; i < size; ++i) {
        const std::uint32_t level = DepthBuffer[i / kPixelsPerDepth] >> kDepthShift;
        if (level < kLevels) frame[i] = ramps[(frame[i] << kShadeBits) + kLevels + level];
    }
    display_.Unlock();
}

void GameView::ApplyFlashTint() {
    const Vec3 tint = std::exchange(FlashTint, {});
    const bool wasTinted = std::exchange(tinted_, tint != Vec3Zero);
    if (tinted_ || wasTinted) display_.SetPalette(display_.Palette(), tint, PaletteScaling::kAdd);
}

void GameView::ClearAllPages() {
    display_.Clear();
    display_.Flip();
}

void GameView::RestoreMode() { display_.SetMode(kScreenWidth, kScreenHeight, kBitsPerPixel); }

void GameView::Freeze() { display_.FlipEnabled = display_.PaletteEnabled = false; }

void GameView::Unfreeze() {
    display_.FlipEnabled = true;
    ClearAllPages();
    display_.PaletteEnabled = true;
    display_.SetPalette(CurrentRemap());
}

POverlaySprite& GameView::AddLastingSprite() {
    return *lastingSprites_.emplace_back(std::make_unique<POverlaySprite>());
}
