#include "core/files/pack_stream.h"

#include <algorithm>
#include <cstring>

#include "core/files/pack_file.h"

bool PPackStream::Open(const String& name, unsigned) {
    data_ = pack_.ReadMember(name);
    position_ = 0;
    return data_.has_value();
}

bool PPackStream::Close() {
    data_.reset();
    position_ = 0;
    return true;
}

int PPackStream::Read(void* data, int size) {
    const int count = std::min(size, Size() - position_);
    if (count <= 0) return 0;
    std::memcpy(data, data_->data() + position_, static_cast<std::size_t>(count));
    position_ += count;
    return count;
}

int PPackStream::Write(const void*, int) {
    ConsoleOut << "Cant write in packed file.\n";
    return 0;
}

bool PPackStream::Seek(int offset, SeekOrigin origin) {
    const std::int64_t distance = std::int64_t{offset} + (origin == SeekOrigin::kCurrent ? position_ : 0);
    if (distance < 0 || distance >= Size()) return false;
    position_ = static_cast<int>(origin == SeekOrigin::kEnd ? Size() - distance : distance);
    return true;
}
