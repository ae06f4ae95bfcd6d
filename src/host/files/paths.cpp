#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "host/files/files.h"
#include "host/files/text.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparators = "/\\";

// How much of the path lies on the disk as it is written, backslashes and all: the whole, or the longest part before a
// backslash that is a directory. A backslash may be a character of a name there, as in the program's own directory.
// Only parts that hold a backslash are looked up, so that most paths cost nothing.
std::size_t LiteralLength(std::string_view path) {
    const std::size_t first = path.find('\\');
    if (first == std::string_view::npos || path.find('\0') != std::string_view::npos) return 0;
    for (std::size_t end = path.size(); end > first; end = path.rfind('\\', end - 1)) {
        struct stat status {};
        const std::string part{path.substr(0, end)};
        if (stat(part.c_str(), &status) == 0 && (end == path.size() || S_ISDIR(status.st_mode))) return end;
    }
    return 0;
}

// Forward slashes for separators, none doubled, and no drive.
std::string Normalise(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        path.remove_prefix(std::min(path.find_first_not_of(kSeparators, 2), path.size()));
    }
    const std::size_t literal = LiteralLength(path);
    std::string result;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char letter = path[i];
        if (letter != '/' && (letter != '\\' || i < literal)) {
            // The system would cut the path at a NUL and so open a file that nobody named.
            result += letter == '\0' ? '\x7F' : letter;
        } else if (!result.ends_with('/')) {
            result += '/';
        }
    }
    return result;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool IsFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

template <class Predicate>
std::vector<std::string> SortedEntries(const std::string& directory, Predicate wanted) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry{directory.empty() ? "." : directory, error}, end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (wanted(name)) names.push_back(std::move(name));
    }
    std::ranges::sort(names);
    return names;
}

// `directory` is empty or ends in a slash.
std::string DiskSpelling(const std::string& directory, const std::string& name) {
    if (name.empty() || Exists(directory + name)) return name;
    const auto matches = SortedEntries(directory, [&](const std::string& n) { return EqualIgnoringCase(n, name); });
    return matches.empty() ? name : matches.front();
}

// On a mismatch only the latest star has to take one more character, so this never backtracks further.
bool MatchesWildcards(std::string_view name, std::string_view pattern) {
    constexpr std::size_t kNoStar = std::string_view::npos;
    std::size_t at = 0;  // in the pattern
    std::size_t afterStar = kNoStar;
    std::size_t starEnd = 0;  // in the name
    for (std::size_t i = 0; i < name.size();) {
        if (at < pattern.size() && pattern[at] == '*') {
            afterStar = ++at;
            starEnd = i;
        } else if (at < pattern.size() && (pattern[at] == '?' || LowerCase(pattern[at]) == LowerCase(name[i]))) {
            ++at;
            ++i;
        } else if (afterStar != kNoStar) {
            at = afterStar;
            i = ++starEnd;
        } else {
            return false;
        }
    }
    const std::string_view rest = pattern.substr(at);
    return rest == ".*" || rest == "*.*" || rest.find_first_not_of('*') == std::string_view::npos;
}

}  // namespace

std::string WorkingDirectory() {
    std::error_code error;
    return fs::current_path(error).string();
}

bool SetWorkingDirectory(std::string_view path) { return chdir(DiskPath(path).c_str()) == 0; }

std::string FullPath(std::string_view path) {
    if (path.empty()) return WorkingDirectory();
    return (fs::path{WorkingDirectory()} / Normalise(path)).lexically_normal().string();
}

std::string DiskPath(std::string_view path) {
    std::string given = Normalise(path);
    if (Exists(given)) return given;

    std::string found;
    for (std::size_t start = 0;;) {
        const std::size_t slash = given.find('/', start);
        found += DiskSpelling(found, given.substr(start, slash - start));
        if (slash == std::string::npos) return found;
        found += '/';
        start = slash + 1;
    }
}

bool IsMissing(std::string_view path) {
    struct stat status {};
    return stat(DiskPath(path).c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

PathKind KindOf(std::string_view path) {
    const std::string disk = DiskPath(path);
    struct stat status {};
    if (stat(disk.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return PathKind::kDirectory;
        return S_ISREG(status.st_mode) ? PathKind::kFile : PathKind::kOther;
    }
    if (errno != ENOENT && errno != ENOTDIR) return PathKind::kOther;
    return lstat(disk.c_str(), &status) == 0 ? PathKind::kLinkToNothing : PathKind::kMissing;
}

std::vector<std::string> ListFiles(std::string_view pattern) {
    const std::string path = DiskPath(pattern);
    const std::size_t nameStart = path.rfind('/') + 1;
    const std::string directory = path.substr(0, nameStart);
    const std::string name = path.substr(nameStart);
    if (name.find_first_of("*?") == std::string::npos) {
        return IsFile(path) ? std::vector{name} : std::vector<std::string>{};
    }
    return SortedEntries(directory, [&](const std::string& entry) {
        return MatchesWildcards(entry, name) && IsFile(directory + entry);
    });
}

}  // namespace host
