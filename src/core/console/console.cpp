#include "core/console/console.h"

#include "core/console/command.h"

namespace {

constexpr std::size_t kMostLines = 1000;
constexpr std::size_t kLongestLine = 1023;

const PCommand kHide{"hide", "Hide the console window", [](const StringArray&) {
                         if (TheConsole) TheConsole->Show(false);
                     }};

}  // namespace

PConsole::PConsole() { TheConsole = this; }

PConsole::~PConsole() {
    if (TheConsole == this) TheConsole = nullptr;
}

void PConsole::Show(bool visible) {
    visible_ = visible;
    ++revision_;
}

void PConsole::Print(std::string_view text) {
    for (const char character : text) {
        if (character == '\n' || lines_.back().size() == kLongestLine) StartLine();
        if (IsPrintable(character) || character == '\t') lines_.back() += character;
    }
    ++revision_;
}

void PConsole::StartLine() {
    if (lines_.size() == kMostLines) lines_.pop_front();
    lines_.emplace_back();
}

void PConsole::Type(char character) {
    if (IsPrintable(character) && input_.size() < kLongestLine) input_ += character;
    ++revision_;
}

void PConsole::Backspace() {
    if (!input_.empty()) input_.pop_back();
    ++revision_;
}

void PConsole::RecallLastLine() {
    for (const char character : lastLine_.View()) Type(character);
}

void PConsole::Submit() {
    const String line{std::exchange(input_, {})};
    if (!lines_.back().empty()) StartLine();
    Print(line + "\n");
    if (line.IsEmpty()) return;
    lastLine_ = line;
    ExecuteCommandLine(line);
}
