#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/bytes.h"
#include "core/files/file_stream.h"

// A file of the game, wherever it was found: in a pack, at its own place on disk or along the search path.
//
// Like a ByteReader it remembers a read or write that came up short, and values that are not all there read as zeros.
// So read a whole record, ask Ok(), and only then act on it. A written file replaces the old one when it is closed,
// and only if it is still Ok().
class PFile {
public:
    PFile() = default;
    PFile(const String& name, unsigned flags, const PSearchPathList* list = nullptr) { Open(name, flags, list); }
    PFile(const PFile&) = delete;
    PFile& operator=(const PFile&) = delete;
    ~PFile() { Close(); }

    // Takes FileFlags. A null list stands for the global search path. A name found nowhere gives an error line.
    bool Open(const String& name, unsigned flags, const PSearchPathList* list = nullptr);
    // True when everything was read or written as asked.
    bool Close();
    // The name under which it was found; for a pack member, its name in the pack and the pack's, as in
    // "level1.lnd in Levels.pak".
    const String& Where() const { return where_; }

    bool IsOpen() const { return stream_ && !stream_->Error(); }
    bool Ok() const { return IsOpen() && !failed_; }
    void Fail() { failed_ = true; }  // for a value that was there but makes no sense
    void ClearFailure() { failed_ = false; }

    // Both answer the number of bytes moved.
    int Read(void* data, int size);
    int Write(const void* data, int size);

    // In a pack member a seek from the start or the current position must land on a byte; SeekTo also takes the end.
    bool Seek(int offset, SeekOrigin origin = SeekOrigin::kStart) { return stream_ && stream_->Seek(offset, origin); }
    // Goes to a position that was read from the file. One outside it fails the file.
    bool SeekTo(std::int64_t position);
    int Tell() const { return stream_ ? stream_->Tell() : 0; }
    int Size() const { return stream_ ? stream_->Size() : 0; }
    int Remaining() const;
    bool Error() const { return stream_ && stream_->Error(); }
    // Why opening, reading, writing or closing failed, when the system said; kept after Close until the next Open.
    std::error_code Failure() const { return stream_ ? stream_->Failure() : failure_; }
    bool Eof() const { return stream_ && stream_->Eof(); }

    std::int32_t ReadInt32() { return ReadValue<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return ReadValue<std::uint32_t>(); }
    float ReadFloat() { return ReadValue<float>(); }
    String ReadString();  // a 32-bit length, then the characters
    // A 32-bit count of records that take at least `recordSize` bytes each. It fails when they cannot all follow, so
    // the result is safe to allocate for.
    int ReadCount(std::size_t recordSize);
    // Empty, with nothing allocated, when the bytes are not all there.
    ByteBuffer ReadBytes(std::size_t count);
    // Everything up to the end: the way to hand a file to a ByteReader.
    ByteBuffer ReadRest();

    void WriteInt32(std::int32_t value) { WriteValue(value); }
    void WriteUInt32(std::uint32_t value) { WriteValue(value); }
    void WriteFloat(float value) { WriteValue(value); }
    void WriteString(std::string_view text);
    void WriteBytes(ByteSpan bytes) { Write(bytes.data(), static_cast<int>(bytes.size())); }

    // Any value that is stored as it lies in memory, such as a Vec3.
    template <class T>
    T ReadValue() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        return Read(&value, sizeof value) == sizeof value ? value : T{};
    }
    template <class T>
    void WriteValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Write(&value, sizeof value);
    }

private:
    String where_;
    std::unique_ptr<PFileStream> stream_;
    bool failed_ = false;
    std::error_code failure_;  // the closed stream's
};
