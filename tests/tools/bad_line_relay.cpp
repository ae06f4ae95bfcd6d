// The bad line as a program of its own, for runs of the game that last longer than a test:
//   bad-line PORT SERVER_PORT SECONDS [LOSS DELAY_MS JITTER_MS DUPLICATES SEED]
// It relays on loopback for SECONDS, telling every ten seconds what it has dropped and duplicated so far.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "support/bad_line.h"

namespace {

constexpr int kReportSeconds = 10;
constexpr int kLongestRunSeconds = 3600;

template <class Number>
std::optional<Number> Parsed(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

bool IsPort(std::optional<int> port) { return port && *port > 0 && *port < 65536; }
bool IsFraction(std::optional<double> part) { return part && *part >= 0 && *part <= 1; }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    const auto word = [&](std::size_t at, std::string_view otherwise) {
        return at < words.size() ? words[at] : otherwise;
    };
    const auto port = Parsed<int>(word(0, "")), serverPort = Parsed<int>(word(1, "")),
               seconds = Parsed<int>(word(2, ""));
    const auto loss = Parsed<double>(word(3, "0.05")), duplicates = Parsed<double>(word(6, "0"));
    const auto delay = Parsed<int>(word(4, "100")), jitter = Parsed<int>(word(5, "0"));
    const auto seed = Parsed<std::uint32_t>(word(7, "5489"));
    if (words.size() < 3 || words.size() > 8 || !IsPort(port) || !IsPort(serverPort) || !seconds || *seconds <= 0 ||
        *seconds > kLongestRunSeconds || !IsFraction(loss) || !IsFraction(duplicates) || !delay || *delay < 0 ||
        !jitter || *jitter < 0 || !seed) {
        std::fputs("usage: bad-line PORT SERVER_PORT SECONDS [LOSS DELAY_MS JITTER_MS DUPLICATES SEED]\n", stderr);
        return 2;
    }

    const BadLine line{
        *port,
        *serverPort,
        {*loss, std::chrono::milliseconds{*delay}, std::chrono::milliseconds{*jitter}, *duplicates, *seed}};
    for (int elapsed = 0; elapsed < *seconds; elapsed += kReportSeconds) {
        std::this_thread::sleep_for(std::chrono::seconds{std::min(kReportSeconds, *seconds - elapsed)});
        std::printf("dropped %d duplicated %d\n", line.Dropped(), line.Duplicated());
        std::fflush(stdout);
    }
}
