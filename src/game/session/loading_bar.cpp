#include "game/session/loading_bar.h"

#include <algorithm>
#include <array>

#include "game/frontend/demos.h"
#include "game/session/stage_data.h"
#include "imaging/colour/palette.h"
#include "match/match_state.h"
#include "platform/display/display.h"
#include "platform/input/input.h"

namespace {

// The look-ups by name that each stage is expected to make.
constexpr std::array<int, kStageCount> LoadingSteps{7500, 7900,  9610, 8922,  9665,  9762, 9763, 9798, 9768,  9788,
                                                    9935, 10000, 9700, 10000, 10300, 9900, 9900, 9900, 10000, 10000};
constexpr float kSpeedWithKeptData = 1.5f;

constexpr int kLeft = 110;
constexpr int kTop = 232;
constexpr int kWidth = 100;
constexpr int kHeight = 5;
constexpr Colour kOutlineColour{0, 0, 200};
constexpr std::uint8_t kFillIndex = 255;

}  // namespace

LoadingBar::LoadingBar()
    : step_((KeepStageData ? kSpeedWithKeptData : 1) / static_cast<float>(LoadingSteps[StageIndex()])) {
    CurrentLoadingBar = this;
}

LoadingBar::~LoadingBar() { CurrentLoadingBar = nullptr; }

bool LoadingBar::Step() {
    if (abortable_ && !aborted_ && IsKeyHeldNow(Key::kEscape)) {
        aborted_ = true;
        if (DemoPlaying) StopDemo();
    }
    const float fraction = static_cast<float>(++count_) * step_;
    const auto pixels = static_cast<int>(kWidth * fraction);
    if (fraction <= 1 && pixels != pixels_) {
        pixels_ = pixels;
        Draw();
    }
    return !aborted_;
}

void LoadingBar::Draw() const {
    PDisplay& display = *CurrentDisplay;
    const auto* palette = static_cast<const PPalette*>(display.Palette());
    const std::uint8_t outline = palette ? palette->Nearest(kOutlineColour) : 0;

    std::uint8_t* frame = display.Lock();
    if (!frame) return;
    for (int row = 0; row < kHeight; ++row) {
        std::uint8_t* bar = frame + (kTop + row) * display.Pitch() + kLeft;
        if (row == 0 || row == kHeight - 1) {
            std::fill(bar, bar + kWidth + 1, outline);
        } else {
            std::fill(bar, bar + pixels_, kFillIndex);
        }
        bar[-1] = bar[kWidth + 1] = outline;
    }
    display.Unlock();

    display.FlipEnabled = true;
    display.Flip();
    display.FlipEnabled = false;
}
