#include "host/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <limits>
#include <tuple>
#include <utility>

namespace host {
namespace {

constexpr std::string_view kReplacementMark = ".new-";

// Unique among all the files that any process is replacing.
std::string ReplacementPath(const std::string& target) {
    static unsigned count = 0;
    return target + std::string{kReplacementMark} + std::to_string(getpid()) + "-" + std::to_string(count++);
}

// `target` split at its last slash; the directory is "." when there is none.
std::pair<std::string, std::string_view> DirectoryAndName(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos) return {".", target};
    return {slash == 0 ? "/" : target.substr(0, slash), std::string_view{target}.substr(slash + 1)};
}

// A run of digits as ReplacementPath writes a number: without leading zeros.
std::optional<unsigned long> ReadNumber(std::string_view& text) {
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const std::size_t length = static_cast<std::size_t>(end - text.data());
    if (error != std::errc{} || (text[0] == '0' && length > 1)) return std::nullopt;
    text.remove_prefix(length);
    return number;
}

// The process that made the file `name` when it replaced the file `target`, when ReplacementPath would give that name.
std::optional<pid_t> ReplacingProcess(std::string_view name, std::string_view target) {
    if (!name.starts_with(target) || !name.substr(target.size()).starts_with(kReplacementMark)) return std::nullopt;
    name.remove_prefix(target.size() + kReplacementMark.size());
    const auto process = ReadNumber(name);
    if (!process || *process < 1 || *process > std::numeric_limits<pid_t>::max() || !name.starts_with('-')) {
        return std::nullopt;
    }
    name.remove_prefix(1);
    if (!ReadNumber(name) || !name.empty()) return std::nullopt;
    return static_cast<pid_t>(*process);
}

// A link that is saved to stays a link, and the file that it leads to is replaced. A loop of links leads nowhere.
std::string ThroughLinks(std::string path) {
    namespace fs = std::filesystem;
    constexpr int kMostLinks = 40;  // as many as the system follows in one path
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path destination = fs::read_symlink(path, error);
        if (error) return path;
        path = (fs::path{path}.parent_path() / destination).string();
    }
    return {};
}

bool IsRunning(pid_t process) { return kill(process, 0) == 0 || errno != ESRCH; }

// A process killed while it replaced `target` leaves its unfinished file. One that still runs may be writing it.
void RemoveLeftovers(const std::string& target) {
    namespace fs = std::filesystem;
    const auto [directory, name] = DirectoryAndName(target);
    std::error_code error;
    for (fs::directory_iterator entry{directory, error}, end; !error && entry != end; entry.increment(error)) {
        const std::string entryName = entry->path().filename().string();
        const std::optional<pid_t> process = ReplacingProcess(entryName, name);
        std::error_code unknown;
        if (process && !IsRunning(*process) && entry->symlink_status(unknown).type() == fs::file_type::regular) {
            unlink((directory + "/" + entryName).c_str());
        }
    }
}

// So that a replacement that has been renamed into place stays there after a power cut. Some file systems cannot
// sync a directory and say so.
bool SyncDirectory(const std::string& target) {
    const int directory = open(DirectoryAndName(target).first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return false;
    const bool synced = fsync(directory) == 0 || errno == EINVAL;
    close(directory);
    return synced;
}

// Only root may give a file away; another user may still give it a group of its own.
bool TakeOwner(int replacement, const struct stat& target) {
    return fchown(replacement, target.st_uid, target.st_gid) == 0 ||
           fchown(replacement, static_cast<uid_t>(-1), target.st_gid) == 0;
}

// A change of owner clears the bits that run a program as its owner, so the mode comes after it.
void TakeOwnerAndMode(int replacement, const struct stat& target) {
    TakeOwner(replacement, target);
    fchmod(replacement, target.st_mode & 07777);
}

constexpr int kMostKeptNames = 100;

// The name that KeepAside gives what lies at `path` when the names before it are taken.
std::string KeptName(const std::string& path, int number) {
    return path + ".bad" + (number > 1 ? std::to_string(number) : "");
}

// Moves `from` onto a placeholder that it makes at `to` in the same step as it finds the name free, and that the move
// then replaces: an empty directory for a directory, which can replace only that, and an empty file for anything else.
// A move that fails leaves no placeholder to take the name.
bool MoveOntoPlaceholder(const std::string& from, const std::string& to) {
    struct stat status {};
    if (lstat(from.c_str(), &status) != 0) return false;
    if (S_ISDIR(status.st_mode)) {
        if (mkdir(to.c_str(), 0700) != 0) return false;
    } else {
        const int placeholder = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (placeholder < 0) return false;
        close(placeholder);
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    const int error = errno;
    std::remove(to.c_str());
    errno = error;
    return false;
}

// Moves `from` to `to` unless something is there, even something that arrives meanwhile: the name is taken in the
// same step as it is found free. A file system that cannot refuse to replace in a move still refuses a second name
// that is taken; where it gives no second names, as some in user space do and none does to a directory, it still
// refuses to make a file or a directory that is there. Which error says that it gives no second names varies from
// one file system to the next: any but that the name is taken or that the file is gone.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    if (link(from.c_str(), to.c_str()) != 0) {
        return errno != EEXIST && errno != ENOENT && MoveOntoPlaceholder(from, to);
    }
    if (unlink(from.c_str()) == 0) return true;
    const int error = errno;
    unlink(to.c_str());
    errno = error;
    return false;
}

// The names that KeepAside gives, the one whose file has the oldest date in a listing first, and those of one date in
// their order; without those that cannot be looked at.
std::vector<std::string> KeptFromTheOldest(const std::string& path) {
    std::vector<std::tuple<std::int64_t, std::int64_t, int>> dated;  // seconds, nanoseconds, number
    for (int number = 1; number <= kMostKeptNames; ++number) {
        struct stat status {};
        if (lstat(KeptName(path, number).c_str(), &status) == 0) {
            dated.emplace_back(status.st_mtim.tv_sec, status.st_mtim.tv_nsec, number);
        }
    }
    std::ranges::sort(dated);
    std::vector<std::string> names;
    names.reserve(dated.size());
    for (const auto& [seconds, nanoseconds, number] : dated) names.push_back(KeptName(path, number));
    return names;
}

}  // namespace

std::optional<std::int64_t> ModificationTime(std::string_view path) {
    struct stat status {};
    if (stat(DiskPath(path).c_str(), &status) != 0) return std::nullopt;
    return std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
}

std::optional<std::string> ReadTextFile(std::string_view path) {
    File file;
    if (!file.Open(path, File::Mode::kRead)) return std::nullopt;
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    text.resize(file.Read(text.data(), text.size()));
    if (file.Failed()) return std::nullopt;
    std::erase(text, '\r');
    return text;
}

bool ReplaceFile(std::string_view path, std::string_view contents) {
    File file;
    if (!file.Open(path, File::Mode::kReplace)) return false;
    file.Write(contents.data(), contents.size());
    return file.Close();
}

bool AppendToFile(std::string_view path, std::string_view contents) {
    std::FILE* stream = std::fopen(DiskPath(path).c_str(), "ab");
    if (!stream) return false;
    const bool written = contents.empty() || std::fwrite(contents.data(), contents.size(), 1, stream) == 1;
    return std::fclose(stream) == 0 && written;
}

std::optional<std::string> KeepAside(std::string_view path, std::error_code& failure) {
    const std::string from = DiskPath(path);
    for (int number = 1; number <= kMostKeptNames; ++number) {
        const std::string to = KeptName(from, number);
        if (MoveWithoutReplacing(from, to)) return FullPath(to);
        if (errno != EEXIST) {
            failure = {errno, std::system_category()};
            return std::nullopt;
        }
    }
    // Else no save could be made again until the user cleared them away. The newest are those that someone looking
    // for what went wrong would want. A file cannot take the place of a directory, nor a directory that of anything
    // but an empty directory, and directories are kept aside too: then the next oldest gives way.
    const std::vector<std::string> kept = KeptFromTheOldest(from);
    std::error_code oldestFailure = std::make_error_code(std::errc::file_exists);
    for (std::size_t index = 0; index < kept.size(); ++index) {
        if (std::rename(from.c_str(), kept[index].c_str()) == 0) return FullPath(kept[index]);
        if (index == 0) oldestFailure = {errno, std::system_category()};
    }
    failure = oldestFailure;
    return std::nullopt;
}

bool File::Open(std::string_view path, Mode mode) {
    Close();
    failure_.clear();
    target_ = mode == Mode::kReplace ? ThroughLinks(DiskPath(path)) : DiskPath(path);
    if (target_.empty()) return Fail(ELOOP);
    struct stat status {};
    const bool exists = stat(target_.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) return Fail(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);

    if (mode == Mode::kRead) {
        replacement_.clear();
        stream_ = std::fopen(target_.c_str(), "rb");
        if (stream_) size_ = status.st_size;
    } else if (!exists || access(target_.c_str(), W_OK) == 0) {
        RemoveLeftovers(target_);
        replacement_ = ReplacementPath(target_);
        stream_ = std::fopen(replacement_.c_str(), "w+b");
        if (stream_ && exists) TakeOwnerAndMode(fileno(stream_), status);
    }
    return IsOpen() || Fail(errno);
}

bool File::Close() {
    if (!stream_) return false;
    bool clean = !Failed() || Fail(EIO);
    // The data must be on the disk before the name is, or a power cut could leave an empty file in the old one's place.
    if (clean && !replacement_.empty() && (std::fflush(stream_) != 0 || fsync(fileno(stream_)) != 0)) {
        clean = Fail(errno);
    }
    if (std::fclose(std::exchange(stream_, nullptr)) != 0) clean = Fail(errno);
    position_ = size_ = 0;
    if (replacement_.empty()) return clean;

    if (clean && std::rename(replacement_.c_str(), target_.c_str()) != 0) clean = Fail(errno);
    if (!clean) {
        std::remove(replacement_.c_str());
        return false;
    }
    if (!SyncDirectory(target_)) {
        std::fprintf(stderr, "%s is saved, but its directory cannot be synced: a power cut may undo the save.\n",
                     FullPath(target_).c_str());
    }
    return true;
}

void File::Discard() {
    if (stream_ && !replacement_.empty()) std::remove(std::exchange(replacement_, {}).c_str());
    Close();
}

bool File::Failed() const { return stream_ && std::ferror(stream_); }

bool File::Fail(int error) {
    if (!failure_) failure_ = {error != 0 ? error : EIO, std::system_category()};
    return false;
}

bool File::AtEnd() const { return stream_ && std::feof(stream_); }

std::size_t File::Read(void* data, std::size_t size) {
    if (!stream_ || size == 0) return 0;
    Turn(false);
    const std::size_t count = std::fread(data, 1, size, stream_);
    if (count < size && std::ferror(stream_)) Fail(errno);
    position_ += static_cast<std::int64_t>(count);
    return count;
}

std::size_t File::Write(const void* data, std::size_t size) {
    if (!stream_ || size == 0) return 0;
    Turn(true);
    const std::size_t count = std::fwrite(data, 1, size, stream_);
    if (count < size) Fail(errno);
    position_ += static_cast<std::int64_t>(count);
    if (count > 0) size_ = std::max(size_, position_);
    return count;
}

bool File::Seek(std::int64_t position) {
    if (!stream_ || position < 0) return false;
    // Readers of resource files mostly seek to where they already are, and the library would ask the system each time.
    if (position == position_ && !AtEnd()) return true;
    if (fseeko(stream_, position, SEEK_SET) != 0) return false;
    position_ = position;
    return true;
}

// The C library demands a seek between reading and writing.
void File::Turn(bool writing) {
    if (std::exchange(writing_, writing) != writing) fseeko(stream_, position_, SEEK_SET);
}

}  // namespace host
