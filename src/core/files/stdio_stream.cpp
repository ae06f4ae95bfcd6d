#include "core/files/stdio_stream.h"

#include <algorithm>
#include <limits>

bool PStdioStream::Open(const String& name, unsigned flags) {
    if (!(flags & (kFileRead | kFileWrite))) return false;
    binary_ = flags & kFileBinary;
    file_.Open(name, flags & kFileWrite ? host::File::Mode::kReplace : host::File::Mode::kRead);
    // Positions are 32 bits wide throughout the engine's files.
    if (file_.Size() > std::numeric_limits<int>::max()) file_.Close();
    return file_.IsOpen();
}

int PStdioStream::Read(void* data, int size) {
    char* const start = static_cast<char*>(data);
    char* next = start;
    while (next - start < size) {
        const std::size_t count = file_.Read(next, static_cast<std::size_t>(size - (next - start)));
        if (count == 0) break;
        next = binary_ ? next + count : std::remove(next, next + count, '\r');
    }
    return static_cast<int>(next - start);
}

int PStdioStream::Write(const void* data, int size) {
    return static_cast<int>(file_.Write(data, static_cast<std::size_t>(std::max(size, 0))));
}

bool PStdioStream::Seek(int offset, SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::kStart: return file_.Seek(offset);
        case SeekOrigin::kCurrent: return file_.Seek(file_.Position() + offset);
        case SeekOrigin::kEnd: return file_.Seek(file_.Size() + offset);
    }
    return false;
}
