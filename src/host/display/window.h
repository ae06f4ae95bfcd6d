#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>

#include "host/display/picture.h"
#include "host/input/input.h"

namespace host {

struct Event {
    enum class Type {
        kClose,
        kFocusGained,
        kFocusLost,
        kCharacter,
        kEnter,
        kBackspace,
        kEscape,
        kUp,
        kScrollBack,
        kScrollForward,
    };

    Type type;
    char character = 0;  // of kCharacter
};

// The program's one window. It shows an indexed picture, scaled with sharp pixels, and gathers events and input.
// It is hidden at first. While it is not open everything still works, but nothing is seen and nothing is typed.
class Window {
public:
    virtual ~Window() = default;

    // False, after a line on standard error, when there is no display to open it on.
    virtual bool Open() = 0;
    virtual void Close() {}

    virtual void SetTitle(std::string_view) {}
    // Shows the window and brings it to the front.
    virtual void Show() {}
    virtual void SetFullScreen(bool) {}
    // With the cursor hidden the window may keep the mouse to itself.
    virtual void ShowCursor(bool) {}

    // Copies width x height indices and shows them, without waiting for the monitor.
    virtual void Present(int width, int height, std::span<const std::uint8_t> pixels);
    // Takes effect at once, on the picture last presented.
    void SetPalette(const Palette& palette);
    const Picture& Shown() const { return shown_; }

    // Lays the console's picture over the window, from the bottom up, or with nothing takes it away. While it is there
    // the keyboard and the mouse do not reach the game.
    void SetConsole(std::optional<Picture> console);
    const std::optional<Picture>& Console() const { return console_; }

    // Takes in what has happened outside, without handing out any event. Long waits call it to keep the window alive.
    virtual void Pump() {}
    void Post(Event event) { events_.push_back(event); }
    std::optional<Event> NextEvent();

    InputCollector& Input() { return input_; }

protected:
    virtual void Redraw() {}

    // Feeds a key to the input and, if it edits text, to the events.
    void HandleKey(Key key, bool down, bool repeated = false);

private:
    Picture shown_;
    std::optional<Picture> console_;
    std::deque<Event> events_;
    InputCollector input_;
};

Window& MainWindow();

}  // namespace host
