#include "core/bytes.h"

#include <algorithm>
#include <cmath>

void ByteReader::Seek(std::size_t position) {
    if (position > bytes_.size()) return Fail();
    position_ = position;
}

ByteSpan ByteReader::Bytes(std::size_t count) {
    if (count > Remaining()) Fail();
    if (!ok_) return {};
    position_ += count;
    return bytes_.subspan(position_ - count, count);
}

String ByteReader::Text() { return AsText(Bytes(UInt32())); }

float ByteReader::FiniteFloat() {
    const float value = Float();
    if (!std::isfinite(value)) Fail();
    return ok_ ? value : 0;
}

// Braces evaluate their items in order.
Vec3 ByteReader::FiniteVec3() { return {FiniteFloat(), FiniteFloat(), FiniteFloat()}; }

Quaternion ByteReader::FiniteQuaternion() { return {FiniteFloat(), FiniteFloat(), FiniteFloat(), FiniteFloat()}; }

int ByteReader::Count(std::size_t recordSize) {
    const std::int32_t count = Int32();
    if (count < 0 || static_cast<std::size_t>(count) > Remaining() / std::max<std::size_t>(recordSize, 1)) Fail();
    return ok_ ? count : 0;
}

ByteWriter& ByteWriter::Text(std::string_view text) {
    return UInt32(static_cast<std::uint32_t>(text.size())).Bytes(AsBytes(text));
}

ByteWriter& ByteWriter::Bytes(ByteSpan bytes) {
    bytes_.resize(std::max(bytes_.size(), position_ + bytes.size()));
    std::ranges::copy(bytes, bytes_.data() + position_);
    position_ += bytes.size();
    return *this;
}

ByteWriter& ByteWriter::Zeros(std::size_t count) { return Bytes(ByteBuffer(count)); }

void ByteWriter::Patch(std::size_t position, std::uint32_t value) {
    const std::size_t resume = std::exchange(position_, position);
    UInt32(value);
    position_ = resume;
}
