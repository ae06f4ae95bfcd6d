#include "host/display/window.h"

#include <utility>

namespace host {
namespace {

std::optional<Event::Type> EditingEvent(Key key) {
    switch (key) {
        case Key::kReturn:
        case Key::kKeypadEnter: return Event::Type::kEnter;
        case Key::kBackspace: return Event::Type::kBackspace;
        case Key::kEscape: return Event::Type::kEscape;
        case Key::kUp: return Event::Type::kUp;
        default: return std::nullopt;
    }
}

}  // namespace

void Window::Present(int width, int height, std::span<const std::uint8_t> pixels) {
    shown_.width = width;
    shown_.height = height;
    shown_.pixels.assign(pixels.begin(), pixels.end());
    Redraw();
}

void Window::SetPalette(const Palette& palette) {
    if (palette == shown_.palette) return;
    shown_.palette = palette;
    Redraw();
}

void Window::SetConsole(std::optional<Picture> console) {
    console_ = std::move(console);
    input_.Clear();
    Redraw();
}

std::optional<Event> Window::NextEvent() {
    if (events_.empty()) return std::nullopt;
    const Event event = events_.front();
    events_.pop_front();
    return event;
}

void Window::HandleKey(Key key, bool down, bool repeated) {
    // A repeat must not count: the Escape that hid the console would otherwise go on to reach the game.
    if (!repeated && !console_) input_.SetKey(key, down);
    if (const auto type = EditingEvent(key); type && down) Post({*type});
}

}  // namespace host
