#include "game/view/message_console.h"

#include <algorithm>

#include "core/clock.h"
#include "core/console/streams.h"
#include "game/view/game_view.h"
#include "imaging/colour/color_tables.h"
#include "imaging/overlay/font.h"
#include "match/match_state.h"
#include "vehicles/ship/slots.h"

namespace {

constexpr float kOffScreen = -1;
constexpr float kRestingX = 0.03f;
constexpr float kSlidePerFrame = 0.0333f;
constexpr float kHoldFrames = 90;
constexpr float kTopLine = 0.6f;
constexpr float kLineSpacing = 0.05f;

const MessageConsole* TheMessageConsole = nullptr;

}  // namespace

MessageConsole::MessageConsole() {
    if (std::exchange(TheMessageConsole, this)) ConsoleErr << "A console is already instanciated.\n";
    HudMessages.Install(this);
    for (Line& line : lines_) line = {std::make_unique<PTextSprite>(Vec3Zero, "", Adder), kOffScreen, -1};
    Activate();
}

MessageConsole::~MessageConsole() {
    HudMessages.Remove(this);
    TheMessageConsole = nullptr;
}

void MessageConsole::Show(std::string_view text, int slot) {
    if (Paused || DemoPlaying || suspended_ || slot != LocalPlayerSlot) return;
    if (std::ranges::any_of(lines_, [&](const Line& line) { return line.text->Text() == text; })) return;

    std::rotate(lines_.begin(), lines_.begin() + 1, lines_.end());
    Line& line = lines_.back();
    SetCurrentFont(MainView->Fonts().small.Get());
    line.text->SetText(text);
    line.x = kOffScreen;
    line.holdLeft = kHoldFrames;
    PlaceLines();
}

void MessageConsole::SetSuspended(bool suspended) {
    if (std::exchange(suspended_, suspended) != suspended) Clear();
}

void MessageConsole::Clear() {
    for (const Line& line : lines_) line.text->SetText("");
}

void MessageConsole::Update() {
    for (Line& line : lines_) Slide(line);
    PlaceLines();
}

void MessageConsole::Slide(Line& line) {
    const float step = FrameStep * kSlidePerFrame;
    if (line.holdLeft >= 0) {
        line.x = std::min(line.x + step, kRestingX);
        if (line.x == kRestingX) line.holdLeft -= FrameStep;
    }
    if (line.holdLeft < 0) {
        line.x = std::max(line.x - step, kOffScreen);
        if (line.x == kOffScreen) line.text->SetText("");
    }
}

void MessageConsole::PlaceLines() {
    for (float y = kTopLine; const Line& line : lines_) {
        line.text->SetPosition({line.x, y, 0});
        y += kLineSpacing;
    }
}
