#include "game/frontend/screens/slide_show.h"

#include <utility>

#include "core/clock.h"
#include "core/files/file_stream.h"
#include "game/frontend/front_end.h"
#include "game/frontend/screens/scrollers.h"
#include "game/session/process_manager.h"
#include "game/view/game_view.h"
#include "host/clock/clock.h"
#include "imaging/colour/remapping_palette.h"
#include "match/match_state.h"
#include "platform/cd_audio.h"
#include "platform/input/input.h"

namespace {

constexpr int kFullBrightness = 63;
constexpr int kMillisecondsPerFadeStep = 7;
constexpr int kMillisecondsPerStep = 20;

constexpr int kTitleSlideTicks = 8 * kTicksPerSecond;
constexpr int kTicksBeforeMusic = 4 * kTicksPerSecond;
constexpr std::uint32_t kEndPictureMicroseconds = 10'000'000;

CdPlaylist BumperMusic{.sections = {{{1, 0, 0, 0}, CdPosition{1, 0, 20, 0}}}, .bookmark = {}};

// The first call starts the count, and so does one that finds the clock set back.
int CountTicks(std::optional<std::int32_t>& start) {
    if (!start || TicksSince(*start) < 0) start = TickCount;
    return TicksSince(*start);
}

}  // namespace

SlideShow::~SlideShow() { MainView->ClearAllPages(); }

void SlideShow::Start() {
    if (MainView->Display().IsFullScreen()) LoadPictures();
    std::erase_if(slides_, [](const Slide& slide) { return !slide.picture; });
    if (IsOver()) {
        End();
        return;
    }

    GameViewMode = ViewMode::kNothing;
    MainView->ClearAllPages();
    ShowSlide();
}

// A picture that lies loose beside the program takes the place of the packed one.
void SlideShow::LoadPictures() {
    const PaletteTarget usualTarget = std::exchange(CurrentPaletteTarget, PaletteTarget::None());
    ResourceOpenFlags = kFileDiskFirst;
    for (Slide& slide : slides_) slide.picture = FindPlanarBitmap(slide.name);
    ResourceOpenFlags = 0;
    SetCurrentPalette(usualTarget);
}

void SlideShow::Step() {
    if (IsOver()) return;
    Advance();
    if (IsOver()) End();
}

void SlideShow::Advance() {
    host::SleepMilliseconds(kMillisecondsPerStep);
    UpdateFrameClock();
    if (CountTicks(slideStart_) < slides_[current_].duration) {
        Present();
        return;
    }

    FadeOut();
    ++current_;
    slideStart_ = TickCount;
    if (!IsOver()) ShowSlide();
}

// Drawing a picture would show its palette at full brightness.
void SlideShow::Present() const {
    PDisplay& display = MainView->Display();
    display.PaletteEnabled = false;
    if (!IsOver()) slides_[current_].picture->View(&display);
    display.Flip();
    display.PaletteEnabled = true;
}

void SlideShow::ShowSlide() const {
    SetBrightness(0);
    Present();
    for (int level = 0; level <= kFullBrightness; ++level) {
        SetBrightness(level);
        host::SleepMilliseconds(kMillisecondsPerFadeStep);
    }
}

void SlideShow::FadeOut() const {
    if (IsOver() || slides_[current_].stays) return;
    for (int level = kFullBrightness; level >= 0; --level) {
        SetBrightness(level);
        host::SleepMilliseconds(kMillisecondsPerFadeStep);
    }
}

void SlideShow::SetBrightness(int level) const {
    const float share = static_cast<float>(level) / kFullBrightness;
    MainView->Display().SetPalette(slides_[current_].picture->Palette(), {share, share, share},
                                   PaletteScaling::kMultiply);
}

Bumpers::Bumpers()
    : SlideShow({{"bumper1", kSlideTicks},
                 {"bumper2", kSlideTicks},
                 {"bumper3", kSlideTicks},
                 {"bumper4", kShortSlideTicks},
                 {"bumper5", kTitleSlideTicks}}) {}

// The polled key counts too, so that a tap during a fade is not lost.
void Bumpers::Step() {
    Advance();
    if (IsOver() || IsKeyDown(Key::kEscape) || IsKeyHeldNow(Key::kEscape)) {
        End();
    } else if (!musicStarted_ && CountTicks(start_) >= kTicksBeforeMusic) {
        musicStarted_ = true;
        CdAudio.PlayList(BumperMusic, 0);
    }
}

void Bumpers::End() {
    delete this;
    if (auto* frontEnd = CurrentSequence<FrontEnd>()) frontEnd->ShowMenu();
}

void EndCredits::Play() {
    if (!IsPilotIndex(CurrentPilot)) CurrentPilot = 0;
    EndCredits{EndPictureName(Pilots[CurrentPilot].vehicle)}.Show();
    MainView->Unfreeze();
    new EndCreditsScroller;
}

void EndCredits::Show() {
    Start();
    for (const std::uint32_t start = GetMicroseconds(); GetMicroseconds() - start < kEndPictureMicroseconds;) {
        Present();
        host::SleepMilliseconds(kMillisecondsPerStep);
    }
    FadeOut();
}
