#include "platform/display/screen_text.h"

#include <algorithm>
#include <utility>

#include "host/display/font.h"
#include "platform/display/display.h"

namespace {

constexpr host::Rgb ScreenTextColours[] = {{255, 255, 255}, {255, 0, 0},   {0, 255, 0},
                                           {0, 0, 255},     {255, 255, 0}, {0, 0, 0}};
constexpr int kTabWidth = 32;

bool StartsWithColourEscape(std::string_view text) {
    return text.size() >= 2 && text[0] == '%' && text[1] >= '0' && text[1] < '0' + std::ssize(ScreenTextColours);
}

}  // namespace

void PScreenTextBuf::Write(std::string_view text) {
    if (CurrentDisplay) Draw(*CurrentDisplay, text);
}

void PScreenTextBuf::Draw(MemoryScreen& screen, std::string_view text) {
    std::uint8_t ink = screen.NearestColour(ScreenTextColours[colour_]);
    for (; !text.empty() && text[0] != '\0' && y < screen.Height() - kRowHeight; text.remove_prefix(1)) {
        if (StartsWithColourEscape(text)) {
            text.remove_prefix(1);
            colour_ = text[0] - '0';
            ink = screen.NearestColour(ScreenTextColours[colour_]);
        } else if (text[0] == '\n') {
            ReturnCarriage();
            y += kRowHeight;
            ++line;
        } else if (text[0] == '\r') {
            ReturnCarriage();
        } else if (text[0] == '\t') {
            Tab();
        } else {
            host::DrawText(screen.Picture(), x, y, text.substr(0, 1), ink);
            x += host::kGlyphWidth;
        }
    }
}

void PScreenTextBuf::SetCursor(int column, int row) {
    x = column * kColumnWidth;
    y = row * kRowHeight;
    line = row;
}

std::optional<std::span<const int>> PScreenTextBuf::SetTabStops(std::optional<std::span<const int>> columns) {
    return std::exchange(tabStops_, columns);
}

void PScreenTextBuf::ReturnCarriage() {
    x = 0;
    tabsInLine_ = 0;
}

void PScreenTextBuf::Tab() {
    if (!tabStops_) {
        x += kTabWidth * ++tabsInLine_;
        return;
    }
    const auto stop = std::ranges::find_if(*tabStops_, [this](int column) { return column * kColumnWidth > x; });
    if (stop != tabStops_->end()) x = *stop * kColumnWidth;
}
