#include "game/frontend/front_end.h"

#include "core/clock.h"
#include "core/console/console.h"
#include "core/console/streams.h"
#include "game/frontend/menu/menu.h"
#include "game/frontend/screens/intro_data.h"
#include "game/frontend/screens/scrollers.h"
#include "game/frontend/screens/slide_show.h"
#include "game/session/stage_data.h"
#include "game/view/game_view.h"
#include "game/view/status_panel.h"
#include "imaging/colour/remapping_palette.h"
#include "match/menu_state.h"
#include "platform/input/input.h"
#include "vehicles/controls/human_controls.h"
#include "world/ground.h"

FrontEnd::FrontEnd() : presentationPalette_(FindRemappingPalette(kPresentationPalette)) {
    PathMapsEnabled = true;
    CheckJoystick(0);
    ConsoleOut << "Type one of the folowing commands:\n\n"
                  "game\tto begin game.\n"
                  "game_s\tto begin as network game server.\n"
                  "game_ds\tto begin as network dedicated server.\n"
                  "game_c\tto connect on network game server.\n"
                  "help\tto see all command syntax.\n";
    StartFrameClock();

    MainView->UsePalette(presentationPalette_.Get());
    MainView->LoadWorldLook();
    MainView->Panel().Hide();
    GameViewMode = ViewMode::kMenuBackground;

    controls_ = std::make_unique<HumanControls>(HumanControls::Mode::kFrontEnd);
    FrontEndControls = controls_.get();
    MenuPage = MenuPageId::kNone;
    menu_ = std::make_unique<Menu>();
    LoadIntroData();
}

FrontEnd::~FrontEnd() {
    UnloadIntroData();
    FrontEndControls = nullptr;
}

void FrontEnd::Tick() {
    UpdateFrameClock();
    PollInput();
    MainView->SetupProjection();
    MainView->Render();
}

void FrontEnd::StartBumpers() {
    ScreenTask::DeleteAll();
    (new Bumpers)->Start();
}

void FrontEnd::ShowMenu() {
    ScreenTask::DeleteAll();
    DropKeptStageData();
    PlayMenuMusic();
    SetCurrentRemap(presentationPalette_.Get());
    SetCurrentPalette(PaletteTarget::Remap());
    MainView->Unfreeze();
    GameViewMode = ViewMode::kMenuBackground;
    MenuPage = MenuPageId::kMain;
}

void FrontEnd::StartEndSequence() {
    ScreenTask::DeleteAll();
    PlayMenuMusic();
    TheConsole->Show(false);
    ++EndSequenceCount;
    new EndSequence;
}
