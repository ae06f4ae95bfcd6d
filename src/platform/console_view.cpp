#include "platform/console_view.h"

#include "host/display/console_picture.h"
#include "platform/display/display.h"

ConsoleView::~ConsoleView() {
    host::Window& window = host::MainWindow();
    if (window.Console()) window.SetConsole(std::nullopt);
}

void ConsoleView::Handle(const host::Event& event) {
    constexpr int kScrollRows = 3;
    using enum host::Event::Type;

    const bool scrolls = event.type == kScrollBack || event.type == kScrollForward;
    if (!scrolls) scroll_ = 0;
    drawnRevision_.reset();

    switch (event.type) {
        case kCharacter: console_.Type(event.character); break;
        case kBackspace: console_.Backspace(); break;
        case kUp: console_.RecallLastLine(); break;
        case kEnter: console_.Submit(); break;
        case kEscape: console_.Show(false); break;
        case kScrollBack: scroll_ += kScrollRows; break;
        case kScrollForward: scroll_ -= kScrollRows; break;
        default: break;
    }
}

void ConsoleView::Refresh() {
    host::Window& window = host::MainWindow();
    if (!console_.IsVisible()) {
        if (window.Console()) window.SetConsole(std::nullopt);
        return;
    }
    if (drawnRevision_ == console_.Revision()) return;
    drawnRevision_ = console_.Revision();

    // In windowed play the upper half of the game stays in sight.
    const bool windowed = CurrentDisplay && !CurrentDisplay->IsFullScreen();
    const int height = windowed ? host::kConsoleFullHeight / 2 : host::kConsoleFullHeight;
    window.SetConsole(host::DrawConsole(console_.Lines(), console_.InputLine(), height, scroll_));
}
