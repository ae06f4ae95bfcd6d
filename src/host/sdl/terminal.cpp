#include "host/system/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <utility>

namespace host {
namespace {

bool HasInput() {
    // Reading the terminal from a background job would suspend the program.
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    if (foreground >= 0 && foreground != getpgrp()) return false;

    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    return poll(&input, 1, 0) > 0;
}

}  // namespace

std::optional<std::string> ReadTerminalLine() {
    constexpr std::size_t kLongestLine = 4096;
    static std::string line;

    for (std::size_t count = 0; count < kLongestLine && HasInput(); ++count) {
        char character = 0;
        const bool atEnd = read(STDIN_FILENO, &character, 1) != 1;
        if (atEnd && line.empty()) return std::nullopt;
        if (atEnd || character == '\n') return std::exchange(line, {});
        if (character != '\r' && line.size() < kLongestLine) line += character;
    }
    return std::nullopt;
}

}  // namespace host
