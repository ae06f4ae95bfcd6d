#include "core/console/streams.h"

#include <cstdio>

#include "core/console/console.h"
#include "host/system/system.h"

namespace {

// Peers choose some of what is printed, and a terminal would obey their escape codes.
void WriteToTerminal(std::FILE* terminal, std::string_view text) {
    for (const char character : text) {
        if (IsPrintable(character) || character == '\n' || character == '\t') std::fputc(character, terminal);
    }
    std::fflush(terminal);
    if (terminal == stdout) host::CheckStandardOutput();
}

}  // namespace

void PConsoleStream::Write(std::string_view text) {
    if (TheConsole) TheConsole->Print(text);
    if (redirection_) {
        redirection_->Write(text);
    } else {
        WriteToTerminal(kind_ == Kind::kError ? stderr : stdout, text);
    }
}
