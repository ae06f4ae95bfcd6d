#include "game/frontend/screens/scrollers.h"

#include "core/console/streams.h"
#include "core/files/file.h"
#include "game/frontend/screens/scroll_text.h"
#include "game/frontend/screens/slide_show.h"
#include "game/session/game_session.h"
#include "game/session/process_manager.h"
#include "game/view/game_view.h"
#include "game/view/status_panel.h"
#include "host/system/system.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "platform/input/input.h"

namespace {

constexpr float kScrollStep = 0.002f;  // of the screen's height: about a pixel
constexpr float kTextLayer = 1;

ScrollText ReadScrollText(std::string_view baseName) {
    PFile file;
    const auto open = [&](int language) {
        return file.Open(String{baseName} + Format("%d.txt", language), kReadBinary | kFileDiskFirst);
    };
    if (open(host::LanguageNumber()) || open(host::kEnglish)) return LayOutScrollText(AsText(file.ReadRest()));
    ConsoleErr << "Default scrolling (english) not foud.\n";
    return {};
}

void ReturnToMainMenu() {
    GameViewMode = ViewMode::kMenuBackground;
    MenuPage = MenuPageId::kMain;
}

}  // namespace

CreditsScroller::CreditsScroller(std::string_view baseName) {
    PDisplay& display = MainView->Display();
    GameViewMode = ViewMode::kOverlaysOnly;
    display.SetMode(2 * kScreenWidth, 2 * kScreenHeight, display.BitsPerPixel());
    MainView->ClearAllPages();

    const ScrollText text = ReadScrollText(baseName);
    for (const ScrollText::Line& line : text.lines) {
        texts_.push_back(MakeText(line.text, {line.x, line.y, kTextLayer}, nullptr, line.alignment, line.size));
    }
    cursor_ = text.end;
}

CreditsScroller::~CreditsScroller() {
    MainView->RestoreMode();
    MainView->ClearAllPages();
}

void CreditsScroller::Step() {
    if (finished_) return;
    std::erase_if(texts_, [](const auto& text) { return text->Position().y < -kScrollStep; });
    for (const auto& text : texts_) text->Move({0, -kScrollStep, 0});
    cursor_ -= kScrollStep;

    finished_ = cursor_ <= 0 || IsKeyDown(Key::kEscape);
    if (finished_) End();
}

void EndCreditsScroller::End() {
    delete this;
    ReturnToMainMenu();
}

InfoScroller::~InfoScroller() { PauseGameClock(false); }

void InfoScroller::End() {
    delete this;
    if (CurrentSequence<GameSession>()) {
        GameViewMode = ViewMode::kGame;
        MainView->Panel().Show();
        MenuPage = MenuPageId::kNone;
    } else {
        ReturnToMainMenu();
    }
}

EndSequence::EndSequence() : CreditsScroller("end") {
    MenuPage = MenuPageId::kNone;
    MainView->Unfreeze();
}

void EndSequence::End() {
    delete this;
    EndCredits::Play();
}
