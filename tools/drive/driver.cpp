#include "drive/driver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <optional>
#include <vector>

#include "core/console/command.h"
#include "drive/game_state.h"
#include "drive/key_names.h"
#include "host/clock/clock.h"
#include "host/clock/real_clock.h"
#include "host/display/window.h"
#include "host/files/text.h"
#include "host/scripted/devices.h"
#include "host/scripted/png.h"
#include "host/system/system.h"
#include "platform/shell.h"

namespace {

std::optional<unsigned> ParseCount(std::string_view text) {
    unsigned count = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), count);
    if (error != std::errc{} || end != text.end()) return std::nullopt;
    return count;
}

bool SetKey(std::string_view name, bool down) {
    const std::optional<host::Key> key = KeyNamed(name);
    if (key) host::scripted::SetKey(*key, down);
    return key.has_value();
}

// Not through the console, whose text is part of the game's state.
void Report(const String& line) {
    std::puts(line.CStr());
    std::fflush(stdout);
    host::CheckStandardOutput();
}

}  // namespace

int Driver::Run(std::istream& script) {
    running_ = shell_.ExitCode() == EXIT_SUCCESS;
    std::string line;
    for (int number = 1; running_ && std::getline(script, line); ++number) {
        const std::string_view step = host::Trim(std::string_view{line}.substr(0, line.find('#')));
        if (step.empty() || Step(step)) continue;
        std::fprintf(stderr, "Bad step in line %d: %s\n", number, line.c_str());
        return kBadScript;
    }
    RequestQuit();
    return shell_.Run();
}

bool Driver::Step(std::string_view line) {
    static constexpr std::pair<std::string_view, bool (Driver::*)(std::string_view)> kSteps[] = {
        {"wait", &Driver::Wait}, {"down", &Driver::Down}, {"up", &Driver::Up},
        {"tap", &Driver::Tap},   {"type", &Driver::Type}, {"console", &Driver::Console},
        {"shot", &Driver::Shot}, {"time", &Driver::Time}, {"state", &Driver::State},
    };
    const std::string_view word = line.substr(0, line.find_first_of(host::kBlanks));
    for (const auto& [name, step] : kSteps) {
        if (name == word) return (this->*step)(host::Trim(line.substr(word.size())));
    }
    return false;
}

double Driver::Turn() {
    const std::uint64_t start = host::real_clock::Microseconds();
    running_ = shell_.Turn();
    const std::uint64_t end = host::real_clock::Microseconds();
    host::WaitForNextTurn();
    return (end - start) / 1000.0;
}

bool Driver::Wait(std::string_view turns) {
    const std::optional<unsigned> count = ParseCount(turns);
    for (unsigned turn = 0; running_ && turn < count.value_or(0); ++turn) Turn();
    return count.has_value();
}

bool Driver::Down(std::string_view key) { return SetKey(key, true); }

bool Driver::Up(std::string_view key) { return SetKey(key, false); }

bool Driver::Tap(std::string_view key) {
    constexpr std::string_view kTurns = "3";
    return Down(key) && Wait(kTurns) && Up(key) && Wait(kTurns);
}

bool Driver::Type(std::string_view text) {
    host::scripted::Type(text);
    return !text.empty();
}

bool Driver::Console(std::string_view line) {
    ExecuteCommandLine(line);
    return !line.empty();
}

bool Driver::Shot(std::string_view file) {
    const std::string path = (file.starts_with('/') ? "" : directory_ + '/').append(file);
    return !file.empty() && host::scripted::WritePng(path, host::MainWindow().Shown());
}

bool Driver::Time(std::string_view turns) {
    const unsigned count = ParseCount(turns).value_or(0);
    if (count == 0) return false;

    std::vector<double> times;
    while (running_ && times.size() < count) times.push_back(Turn());
    std::ranges::sort(times);
    Report(Format(R"({"median_ms":%.2f,"p99_ms":%.2f})", times[times.size() / 2], times[times.size() * 99 / 100]));
    return true;
}

bool Driver::State(std::string_view nothing) {
    if (nothing.empty()) Report(DescribeGame());
    return nothing.empty();
}
