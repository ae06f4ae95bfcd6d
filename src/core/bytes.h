#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "core/maths/quaternion.h"
#include "core/text/string.h"

static_assert(std::endian::native == std::endian::little, "files and packets are read as they lie in memory");

using ByteSpan = std::span<const std::uint8_t>;
using ByteBuffer = std::vector<std::uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Reads little-endian values from bytes that cannot be trusted. The first read that does not fit fails the reader;
// from then on every read gives zeros. So read a whole record, ask Ok(), and only then act on it.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }  // for a value that was there but makes no sense

    std::size_t Size() const { return bytes_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return ok_ ? bytes_.size() - position_ : 0; }
    void Seek(std::size_t position);
    void Skip(std::size_t count) { Bytes(count); }

    std::uint8_t UInt8() { return Read<std::uint8_t>(); }
    std::int8_t Int8() { return Read<std::int8_t>(); }
    std::uint16_t UInt16() { return Read<std::uint16_t>(); }
    std::int16_t Int16() { return Read<std::int16_t>(); }
    std::uint32_t UInt32() { return Read<std::uint32_t>(); }
    std::int32_t Int32() { return Read<std::int32_t>(); }
    float Float() { return Read<float>(); }
    Vec3 Vector() { return Read<Vec3>(); }
    AngleTriple Angles() { return Read<AngleTriple>(); }
    String Text();  // a 32-bit length, then the characters

    // These fail on an infinity or a NaN.
    float FiniteFloat();
    Vec3 FiniteVec3();
    Quaternion FiniteQuaternion();

    // A 32-bit count of records that take at least `recordSize` bytes each. It fails when they cannot all follow, so
    // the result is safe to allocate for.
    int Count(std::size_t recordSize);

    // A view of the next bytes; empty when they are not all there.
    ByteSpan Bytes(std::size_t count);

    // Any value that is stored as it lies in memory.
    template <class T>
    requires std::is_trivially_copyable_v<T> T Read() {
        T value{};
        const ByteSpan bytes = Bytes(sizeof value);
        if (!bytes.empty()) std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }

private:
    ByteSpan bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

// Builds what a ByteReader reads. It writes over what is there and grows as needed; a gap left by Seek is zeros.
class ByteWriter {
public:
    const ByteBuffer& Data() const { return bytes_; }
    ByteBuffer Take() && { return std::move(bytes_); }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Position() const { return position_; }
    void Seek(std::size_t position) { position_ = position; }

    ByteWriter& UInt8(std::uint8_t value) { return Write(value); }
    ByteWriter& Int8(std::int8_t value) { return Write(value); }
    ByteWriter& UInt16(std::uint16_t value) { return Write(value); }
    ByteWriter& Int16(std::int16_t value) { return Write(value); }
    ByteWriter& UInt32(std::uint32_t value) { return Write(value); }
    ByteWriter& Int32(std::int32_t value) { return Write(value); }
    ByteWriter& Float(float value) { return Write(value); }
    ByteWriter& Vector(const Vec3& value) { return Write(value); }
    ByteWriter& Angles(const AngleTriple& value) { return Write(value); }
    ByteWriter& Rotation(const Quaternion& value) { return Write(value); }
    ByteWriter& Text(std::string_view text);
    ByteWriter& Bytes(ByteSpan bytes);
    ByteWriter& Zeros(std::size_t count);

    // Fills in a word that was left open, without moving the position.
    void Patch(std::size_t position, std::uint32_t value);

    template <class T>
    requires std::is_trivially_copyable_v<T> ByteWriter& Write(const T& value) {
        return Bytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }

private:
    ByteBuffer bytes_;
    std::size_t position_ = 0;
};
