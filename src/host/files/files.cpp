#include "host/files/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace host {
namespace {

// Unique among all the files that any process is replacing.
std::string ReplacementPath(const std::string& target) {
    static unsigned count = 0;
    return target + ".new-" + std::to_string(getpid()) + "-" + std::to_string(count++);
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

bool File::Open(std::string_view path, Mode mode) {
    Close();
    target_ = DiskPath(path);
    struct stat status {};
    const bool exists = stat(target_.c_str(), &status) == 0;
    if (target_.empty() || (exists && !S_ISREG(status.st_mode))) return false;

    if (mode == Mode::kRead) {
        replacement_.clear();
        stream_ = std::fopen(target_.c_str(), "rb");
        if (stream_) size_ = status.st_size;
    } else if (!exists || access(target_.c_str(), W_OK) == 0) {
        replacement_ = ReplacementPath(target_);
        stream_ = std::fopen(replacement_.c_str(), "w+b");
    }
    return IsOpen();
}

bool File::Close() {
    if (!stream_) return false;
    bool clean = !Failed();
    clean = std::fclose(std::exchange(stream_, nullptr)) == 0 && clean;
    position_ = size_ = 0;
    if (replacement_.empty()) return clean;

    if (clean && std::rename(replacement_.c_str(), target_.c_str()) == 0) return true;
    std::remove(replacement_.c_str());
    return false;
}

void File::Discard() {
    if (stream_ && !replacement_.empty()) std::remove(std::exchange(replacement_, {}).c_str());
    Close();
}

bool File::Failed() const { return stream_ && std::ferror(stream_); }

bool File::AtEnd() const { return stream_ && std::feof(stream_); }

std::size_t File::Read(void* data, std::size_t size) {
    if (!stream_ || size == 0) return 0;
    Turn(false);
    const std::size_t count = std::fread(data, 1, size, stream_);
    position_ += static_cast<std::int64_t>(count);
    return count;
}

std::size_t File::Write(const void* data, std::size_t size) {
    if (!stream_ || size == 0) return 0;
    Turn(true);
    const std::size_t count = std::fwrite(data, 1, size, stream_);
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
