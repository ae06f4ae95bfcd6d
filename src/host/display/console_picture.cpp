#include "host/display/console_picture.h"

#include <algorithm>
#include <vector>

#include "host/display/font.h"

namespace host {
namespace {

enum Ink : std::uint8_t { kBackground, kText, kInputField, kInputText };
constexpr Palette kInks{{{14, 18, 24}, {196, 206, 214}, {36, 46, 60}, {255, 214, 102}}};

constexpr int kMargin = 4;
constexpr int kInputHeight = kGlyphHeight + 2 * kMargin;
constexpr std::size_t kColumns = (kConsoleWidth - 2 * kMargin) / kGlyphWidth;
constexpr std::size_t kTabColumns = 20;

std::vector<std::string> Wrap(const std::deque<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        rows.emplace_back();
        for (const char character : line) {
            if (rows.back().size() >= kColumns) rows.emplace_back();
            std::string& row = rows.back();
            if (character == '\t') {
                row.append(kTabColumns - row.size() % kTabColumns, ' ');
            } else {
                row += character;
            }
        }
    }
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

void DrawInputField(Picture& picture, std::string_view input) {
    constexpr std::string_view kPrompt = "> ";
    constexpr std::size_t kRoom = kColumns - kPrompt.size() - 1;
    if (input.size() > kRoom) input.remove_prefix(input.size() - kRoom);

    const int top = picture.height - kInputHeight;
    std::fill(picture.pixels.begin() + top * picture.width, picture.pixels.end(), kInputField);
    DrawText(picture, kMargin, top + kMargin, std::string{kPrompt}.append(input) + '_', kInputText);
}

}  // namespace

Picture DrawConsole(const std::deque<std::string>& lines, std::string_view input, int height, int& scroll) {
    Picture picture{kConsoleWidth, height, std::vector<std::uint8_t>(kConsoleWidth * height, kBackground), kInks};

    const std::vector<std::string> rows = Wrap(lines);
    const int rowsShown = std::min<int>((height - kInputHeight - kMargin) / kGlyphHeight, rows.size());
    const int rowsHidden = rows.size() - rowsShown;
    scroll = std::clamp(scroll, 0, rowsHidden);
    for (int row = 0; row < rowsShown; ++row) {
        DrawText(picture, kMargin, kMargin / 2 + row * kGlyphHeight, rows[rowsHidden - scroll + row], kText);
    }

    DrawInputField(picture, input);
    return picture;
}

}  // namespace host
