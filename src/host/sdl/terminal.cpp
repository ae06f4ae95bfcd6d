#include "host/system/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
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

bool Ended = false;

}  // namespace

std::optional<std::string> ReadTerminalLine() {
    constexpr std::size_t kLongestLine = 4096;
    static std::string line;

    for (std::size_t count = 0; count < kLongestLine && !Ended && HasInput(); ++count) {
        char character = 0;
        const ssize_t got = read(STDIN_FILENO, &character, 1);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
        Ended = got != 1;
        if (Ended && line.empty()) return std::nullopt;
        if (Ended || character == '\n') return std::exchange(line, {});
        if (character != '\r' && line.size() < kLongestLine) line += character;
    }
    return std::nullopt;
}

bool HasTerminalEnded() { return Ended; }

}  // namespace host
