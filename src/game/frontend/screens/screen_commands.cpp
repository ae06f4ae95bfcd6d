// The console commands that start a screen by itself, to try it out.

#include "core/console/command.h"
#include "core/console/console.h"
#include "game/frontend/screens/scrollers.h"
#include "game/frontend/screens/slide_show.h"
#include "game/frontend/screens/stage_intro.h"
#include "game/frontend/selection/select_screens.h"

namespace {

// Nothing is stepped while the console shows.
PCommand::Handler HideConsoleAnd(void (*start)()) {
    return [start](const StringArray&) {
        TheConsole->Show(false);
        start();
    };
}

void StartSlides() {
    auto* show = new SlideShow{{{"valtmoor", kSlideTicks},
                                {"producers", kSlideTicks},
                                {"developed", kSlideTicks},
                                {"musicby", kShortSlideTicks},
                                {.name = "skorvadine", .duration = 0, .stays = true}}};
    show->Start();
}

const PCommand kSliderTest{"slider_test", "test the slider", HideConsoleAnd(StartSlides)};
const PCommand kScrollerTest{"scroller_test", "test the scroller",
                             HideConsoleAnd([] { new CreditsScroller{kCreditsText}; })};
const PCommand kVersusTest{"vs_test", "test the versus screen", HideConsoleAnd([] { StartStageIntro(); })};
const PCommand kSelectPlayerTest{"selply_test", "test select player screen", HideConsoleAnd([] { new SelectPlayer; })};
const PCommand kSelectStageTest{"selstg_test", "test select stage screen", HideConsoleAnd([] { new SelectStage; })};
const PCommand kEndSlider{"end_slider", "test select stage screen", [](const StringArray&) { EndCredits::Play(); }};

}  // namespace
