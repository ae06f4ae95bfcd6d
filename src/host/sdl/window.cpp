#include "host/display/window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/sdl/canvas.h"
#include "host/sdl/keyboard.h"
#include "host/sdl/wait_box.h"
#include "host/system/machine.h"

namespace host {
namespace {

constexpr int kBaseWidth = 320;
constexpr int kBaseHeight = 240;
constexpr float kShape = static_cast<float>(kBaseWidth) / kBaseHeight;

// With no display to connect to, SDL falls back on a driver that shows nothing.
bool StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || (driver != "offscreen" && driver != "dummy")) return true;

    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("there is no display");
    return false;
}

// The largest whole scale that leaves room for the window's frame.
int WindowScale() {
    constexpr int kFrameRoom = 48;
    SDL_Rect desktop{};
    SDL_GetDisplayUsableBounds(0, &desktop);
    return std::max(1, std::min(desktop.w / kBaseWidth, (desktop.h - kFrameRoom) / kBaseHeight));
}

// Full screen is only a request to the window manager. Where there is none, the window must take the size itself.
void CoverDisplay(SDL_Window* window) {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_SetWindowPosition(window, display.x, display.y);
}

class SdlWindow final : public Window {
public:
    bool Open() override;
    void Close() override;
    void SetTitle(std::string_view title) override;
    void Show() override;
    void SetFullScreen(bool fullScreen) override;
    void ShowCursor(bool shown) override { cursorShown_ = shown; }
    void Pump() override;

private:
    void Redraw() override;
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKeyboard(const SDL_KeyboardEvent& event);
    void HandleButton(const SDL_MouseButtonEvent& event);
    bool HoldsMouse() const;

    std::unique_ptr<sdl::Canvas> canvas_;
    bool visible_ = false;
    bool focused_ = false;
    bool fullScreen_ = false;
    bool cursorShown_ = true;
    bool clickedInto_ = false;
};

bool SdlWindow::Open() {
    // Even without a display, SDL turns an interrupt from the terminal into an event.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    if (StartVideo()) {
        const int scale = WindowScale();
        canvas_ = sdl::Canvas::Create(kBaseWidth * scale, kBaseHeight * scale,
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (!canvas_) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(canvas_->Window(), kBaseWidth, kBaseHeight);
    return true;
}

void SdlWindow::Close() {
    canvas_.reset();
    visible_ = false;
    SDL_Quit();
}

void SdlWindow::SetTitle(std::string_view title) {
    if (canvas_) SDL_SetWindowTitle(canvas_->Window(), std::string{title}.c_str());
}

void SdlWindow::Show() {
    if (!canvas_) return;
    SDL_ShowWindow(canvas_->Window());
    SDL_RaiseWindow(canvas_->Window());
    visible_ = true;
    Redraw();
    sdl::RaiseWaitBox();
}

void SdlWindow::SetFullScreen(bool fullScreen) {
    if (!canvas_ || StaysInWindow()) return;
    fullScreen_ = fullScreen;
    SDL_Window* const window = canvas_->Window();
    if (fullScreen) {
        CoverDisplay(window);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, kBaseWidth * WindowScale(), kBaseHeight * WindowScale());
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void SdlWindow::Redraw() {
    if (visible_) canvas_->Paint(Shown(), kShape, Console() ? &*Console() : nullptr);
}

// On the desktop the mouse is the game's from a click into the window until Escape is pressed.
bool SdlWindow::HoldsMouse() const {
    return focused_ && !Console() && (clickedInto_ || (fullScreen_ && !cursorShown_));
}

void SdlWindow::Pump() {
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    if (canvas_) SDL_SetRelativeMouseMode(HoldsMouse() ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Post({Event::Type::kClose}); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKeyboard(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleButton(event.button); break;
        case SDL_TEXTINPUT:
            for (const char character : std::string_view{event.text.text}) Post({Event::Type::kCharacter, character});
            break;
        case SDL_MOUSEMOTION:
            if (HoldsMouse()) Input().MoveMouse(event.motion.xrel, event.motion.yrel);
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.y != 0) Post({event.wheel.y > 0 ? Event::Type::kScrollBack : Event::Type::kScrollForward});
            break;
    }
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    if (!canvas_ || event.windowID != SDL_GetWindowID(canvas_->Window())) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: Post({Event::Type::kClose}); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: Redraw(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            Post({Event::Type::kFocusGained});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = clickedInto_ = false;
            Input().Clear();
            Post({Event::Type::kFocusLost});
            break;
    }
}

void SdlWindow::HandleKeyboard(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = sdl::KeyAt(event.keysym.scancode);
    if (!key) return;
    if (key == Key::kEscape) clickedInto_ = false;
    HandleKey(*key, event.state == SDL_PRESSED, event.repeat != 0);
}

void SdlWindow::HandleButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    if (down && !HoldsMouse()) {
        clickedInto_ = !Console();
        return;
    }
    switch (event.button) {
        case SDL_BUTTON_LEFT: Input().SetButton(MouseButton::kLeft, down); break;
        case SDL_BUTTON_RIGHT: Input().SetButton(MouseButton::kRight, down); break;
        case SDL_BUTTON_MIDDLE: Input().SetButton(MouseButton::kMiddle, down); break;
    }
}

}  // namespace

Window& MainWindow() {
    static SdlWindow window;
    return window;
}

}  // namespace host
