#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "core/object.h"

// The developer console: the text printed so far, the line being typed, and whether it is shown. The shell feeds it
// keys and draws it. Printed text is never run; only what the user typed is.
class PConsole final : public PNamedObject {
public:
    PConsole();  // becomes TheConsole
    ~PConsole() override;

    void Show(bool visible);
    bool IsVisible() const { return visible_; }

    void Print(std::string_view text);

    void Type(char character);  // control characters are ignored
    void Backspace();
    void RecallLastLine();
    void Submit();  // echoes the typed line and runs it

    // Oldest first. The last line is the one that output is being added to, and may be empty. Lines may hold tabs.
    const std::deque<std::string>& Lines() const { return lines_; }
    const std::string& InputLine() const { return input_; }

    // Changes whenever the console must be drawn again.
    unsigned Revision() const { return revision_; }

private:
    void StartLine();

    std::deque<std::string> lines_{1};
    std::string input_;
    String lastLine_;
    bool visible_ = false;
    unsigned revision_ = 0;
};

inline PConsole* TheConsole = nullptr;

constexpr bool IsPrintable(char character) { return static_cast<unsigned char>(character) >= ' ' && character != 0x7F; }
