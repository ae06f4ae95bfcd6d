// Files and directories.
//
// Every path may use '\' or '/', doubled too, and each of its components is matched without regard to case, the exact
// spelling first. There are no drives: a path that starts with one ("c:\fader.txt") lies in the working directory.
// Where a directory's name holds a backslash, a path that starts with that directory as the disk spells it, followed
// by either separator, means that directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace host {

// Absolute, with no separator at its end.
std::string WorkingDirectory();
bool SetWorkingDirectory(std::string_view path);

// The path made absolute against the working directory, without "." and "..". It need not exist.
std::string FullPath(std::string_view path);

// The path as the disk spells it. Components that do not exist keep their given spelling.
std::string DiskPath(std::string_view path);

// The sorted names, without directory, of the files that match. The last component may hold '*' and '?'; "*.*" also
// matches names without a dot.
std::vector<std::string> ListFiles(std::string_view pattern);

// Nothing is there, as far as the system lets one look: a path that may not be looked into is not missing.
bool IsMissing(std::string_view path);

// What a path names, its links followed. kOther is anything else, and a path that may not be looked into.
enum class PathKind { kMissing, kLinkToNothing, kDirectory, kFile, kOther };
PathKind KindOf(std::string_view path);

// When the file was last changed, in nanoseconds; nothing if it cannot be examined.
std::optional<std::int64_t> ModificationTime(std::string_view path);

// The whole file without its carriage returns, or nothing if it cannot be read.
std::optional<std::string> ReadTextFile(std::string_view path);

// Creates or replaces the file in one step: after a failure the old one is still whole. Writing past a file-size limit
// fails as on a full disk in a program that lets it (LetSizeLimitsFailWrites).
bool ReplaceFile(std::string_view path, std::string_view contents);
bool AppendToFile(std::string_view path, std::string_view contents);

// Moves what lies at `path` out of the way, to a name of its own beside it: the path followed by ".bad", or by ".bad2",
// ".bad3" and so on up to ".bad100" when that is taken. What is there is never replaced, even when it arrives during
// the move, except when every one of those names is taken: then, of those that it can replace, the one with the
// oldest date gives way. A file cannot replace a directory, and a directory only an empty one. Answers the full path
// that it now has; nothing, and why in `failure`, when it cannot be moved (why the oldest cannot, if none can).
std::optional<std::string> KeepAside(std::string_view path, std::error_code& failure);

// An open disk file. While it is closed every operation does nothing and answers 0 or false.
class File {
public:
    enum class Mode {
        kRead,
        // Starts empty, beside the target, and takes the target's place on a clean Close, on the disk before Close
        // answers. Opening one removes what replacements of the same target killed processes left behind. A target
        // that is a link stays one: the file that it leads to is the one replaced. The replacement has the target's
        // permissions, and its owner and group as far as this user may give them.
        kReplace,
    };

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { Close(); }

    bool Open(std::string_view path, Mode mode);
    // False if this or any earlier operation failed; a replacement is then thrown away. One that has taken its target's
    // place is saved, even when its directory cannot be synced; a line on standard error then says so.
    bool Close();
    // Closes the file and throws a replacement away.
    void Discard();

    bool IsOpen() const { return stream_ != nullptr; }
    bool Failed() const;
    // Why the first operation that failed since Open did so, in the system's terms; kept after Close.
    std::error_code Failure() const { return failure_; }
    // Whether a read has run into the end of the file.
    bool AtEnd() const;

    std::size_t Read(void* data, std::size_t size);
    std::size_t Write(const void* data, std::size_t size);
    // A position past the end is allowed; writing there fills the gap with zeros.
    bool Seek(std::int64_t position);
    std::int64_t Position() const { return position_; }
    std::int64_t Size() const { return size_; }

private:
    void Turn(bool writing);
    bool Fail(int error);  // notes the first failure and answers false

    std::FILE* stream_ = nullptr;
    std::string target_;
    std::string replacement_;  // empty when reading
    std::error_code failure_;
    std::int64_t position_ = 0;
    std::int64_t size_ = 0;
    bool writing_ = false;
};

}  // namespace host
