#pragma once

#include <system_error>

#include "core/text/string.h"

// How to open a file; combine them with '|'. Unless told otherwise a name is sought in the open packs, then at its
// own place on disk, then along the search path.
enum FileFlags : unsigned {
    kFileRead = 0x01,
    kFileWrite = 0x02,      // always on disk, under the name as given; starts empty, also with kFileRead
    kFileBinary = 0x04,     // without it, reading from disk drops carriage returns
    kFileAsNamed = 0x10,    // on disk under the name as given, with no search
    kFileDiskFirst = 0x20,  // the packs come last
    kFileDiskOnly = 0x40,   // never a pack member
};

inline constexpr unsigned kReadBinary = kFileRead | kFileBinary;
inline constexpr unsigned kWriteBinary = kFileWrite | kFileBinary;

enum class SeekOrigin { kStart, kCurrent, kEnd };

// What lies behind a PFile: a disk file or a pack member. Until it is open every operation answers 0 or false, except
// Error and Eof.
class PFileStream {
public:
    virtual ~PFileStream() = default;

    virtual bool Open(const String& name, unsigned flags) = 0;
    // True when all went well. Only then does a written file take the place of the old one.
    virtual bool Close() = 0;
    // Closes the stream and throws away what was written.
    virtual void Discard() { Close(); }

    virtual int Read(void* data, int size) = 0;
    virtual int Write(const void* data, int size) = 0;
    virtual bool Seek(int offset, SeekOrigin origin) = 0;
    virtual int Tell() const = 0;
    virtual int Size() const = 0;
    virtual bool Error() const = 0;
    virtual bool Eof() const = 0;
    // Why it failed, when the system said; kept after Close.
    virtual std::error_code Failure() const { return {}; }
};
