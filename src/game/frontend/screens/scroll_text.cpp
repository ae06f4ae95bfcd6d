#include "game/frontend/screens/scroll_text.h"

#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::size_t kMostLines = 200;
constexpr std::size_t kLongestLine = 239;

constexpr float kRowSpacing = 0.05f;
constexpr float kHalfGutter = 0.02f;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The line with its character codes replaced, or nothing for a blank row. The code 0 ends the text.
std::optional<String> Decode(std::string_view line) {
    std::string text;
    bool blank = true;
    for (std::size_t i = 0; i < line.size() && line[i] != '\r'; ++i) {
        if (line[i] == '$') {
            unsigned code = 0;
            while (i + 1 < line.size() && IsDigit(line[i + 1])) {
                code = code * 10 + static_cast<unsigned>(line[++i] - '0');
            }
            text += static_cast<char>(code);
        } else {
            blank = blank && !IsDigit(line[i]) && !IsLetter(line[i]);
            text += line[i];
        }
    }
    if (blank) return {};
    return String{std::string_view{text.c_str()}.substr(0, kLongestLine)};
}

float AnchorOf(TextAlignment alignment) {
    if (alignment == TextAlignment::kCentre) return kScreenMiddle;
    return alignment == TextAlignment::kRight ? kScreenMiddle - kHalfGutter : kScreenMiddle + kHalfGutter;
}

class Typesetter {
public:
    void Take(std::string_view line) {
        if (line.starts_with(';')) return;
        if (line.starts_with('[')) {
            Obey(line.substr(1, line.find(']') - 1));
        } else if (std::optional<String> text = Decode(line)) {
            Place(std::move(*text));
        } else {
            page_.end += kRowSpacing;
        }
    }

    ScrollText Finish() { return std::move(page_); }

private:
    void Obey(std::string_view keyword) {
        if (keyword == "center") alignment_ = TextAlignment::kCentre;
        if (keyword == "job") alignment_ = TextAlignment::kRight;
        if (keyword == "comment") size_ = TextSize::kSmall;
    }

    void Place(String text) {
        if (page_.lines.size() == kMostLines) return;
        const TextSize size = std::exchange(size_, TextSize::kLarge);
        if (size == TextSize::kSmall) page_.end -= kRowSpacing / 2;
        page_.lines.push_back({std::move(text), AnchorOf(alignment_), page_.end, alignment_, size});

        if (alignment_ == TextAlignment::kRight) {
            alignment_ = TextAlignment::kLeft;  // a job shares its row with the first name
        } else {
            page_.end += kRowSpacing;
        }
    }

    ScrollText page_{.lines = {}, .end = 1};
    TextAlignment alignment_ = TextAlignment::kCentre;
    TextSize size_ = TextSize::kLarge;
};

}  // namespace

ScrollText LayOutScrollText(std::string_view contents) {
    const StringArray lines = String{contents}.Split("\n");
    Typesetter typesetter;
    for (int i = 0; i < lines.Count() - 1; ++i) typesetter.Take(lines[i]);
    return typesetter.Finish();
}
