#include "host/system/system.h"

#include <sys/sysinfo.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "host/files/files.h"
#include "host/system/environment.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr std::pair<std::string_view, int> kLanguages[] = {
    {"ca", 3},  {"cs", 5},  {"da", 6},  {"de", 7},  {"el", 8},  {"es", 10}, {"fi", 11},
    {"fr", 12}, {"hu", 14}, {"is", 15}, {"it", 16}, {"ja", 17}, {"ko", 18}, {"nl", 19},
    {"nb", 20}, {"nn", 20}, {"pl", 21}, {"pt", 22}, {"ru", 25}, {"sv", 29}, {"tr", 31},
};

fs::path Executable() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

std::string& ProgramName() {
    static std::string name = Executable().filename().string();
    return name;
}

// The game moves into its own directory, after which a relative SKORV_DIR would name a different place.
const std::string kStartDirectory = WorkingDirectory();

std::atomic_flag OutputFailed;

}  // namespace

std::string ProgramDirectory() {
    const std::string_view chosen = Environment("SKORV_DIR");
    if (chosen.empty()) return Executable().parent_path().string();
    return (fs::path{kStartDirectory} / chosen / "").lexically_normal().parent_path().string();
}

std::string ProgramPath() { return ProgramDirectory() + '/' + ProgramName(); }

void SetProgramName(std::string_view name) { ProgramName() = name; }

std::string IniPath() { return ProgramPath() + ".ini"; }

int LanguageNumber() {
    std::string_view locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (locale.empty()) locale = Environment(variable);
    }
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [code, number] : kLanguages) {
        if (code == language) return number;
    }
    return kEnglish;
}

MemoryStatus Memory() {
    struct sysinfo info {};
    sysinfo(&info);
    // Free memory says little here: the system keeps it filled with cached files and gives those up on demand.
    return {std::uint64_t{info.totalram} * info.mem_unit,
            (std::uint64_t{info.totalram} + info.freeswap) * info.mem_unit};
}

void LetSizeLimitsFailWrites() { std::signal(SIGXFSZ, SIG_IGN); }

void CheckStandardOutput() {
    if (!std::ferror(stdout)) return;
    const int reason = errno;  // the failed write's, as nothing has been called since
    if (OutputFailed.test_and_set()) return;
    std::fprintf(stderr, "Cannot write to standard output: %s.\n", std::strerror(reason));
}

int FinalExitCode(int exitCode) {
    std::fflush(stdout);
    CheckStandardOutput();
    return OutputFailed.test() && exitCode == EXIT_SUCCESS ? EXIT_FAILURE : exitCode;
}

}  // namespace host
