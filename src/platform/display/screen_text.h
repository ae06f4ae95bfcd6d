#pragma once

#include <optional>
#include <span>

#include "core/text/text_stream.h"

class MemoryScreen;

// Draws text in the built-in font, at a cursor that it keeps. "%0" to "%5" choose white, red, green, blue, yellow or
// black, and must not be split between two writes. Text that reaches the bottom of the screen is cut off.
class PScreenTextBuf final : public TextStream {
public:
    static constexpr int kColumnWidth = 8;
    static constexpr int kRowHeight = 11;

    // Draws on the current display, if there is one.
    void Write(std::string_view text) override;
    void Draw(MemoryScreen& screen, std::string_view text);

    // The tabs that the line has had still count.
    void SetCursor(int column, int row);

    // Columns in rising order, which must last while they are in use. A tab goes to the first of them right of the
    // cursor, and stays put when there is none. Without a list, the tabs of a line advance by 32 pixels, then 64, then
    // 96. Returns the previous list.
    std::optional<std::span<const int>> SetTabStops(std::optional<std::span<const int>> columns);

    int x = 0;  // in pixels
    int y = 0;
    int line = 0;

private:
    void ReturnCarriage();
    void Tab();

    std::optional<std::span<const int>> tabStops_;
    int tabsInLine_ = 0;
    int colour_ = 0;
};

inline constinit PScreenTextBuf ScreenTextStream;
