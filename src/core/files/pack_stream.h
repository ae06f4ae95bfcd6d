#pragma once

#include <optional>

#include "core/bytes.h"
#include "core/files/file_stream.h"

class PPackFile;

// A member of a pack. Opening reads it whole, after which the pack is no longer needed.
class PPackStream final : public PFileStream {
public:
    explicit PPackStream(PPackFile& pack) : pack_{pack} {}

    bool Open(const String& name, unsigned flags) override;
    bool Close() override;

    int Read(void* data, int size) override;
    int Write(const void* data, int size) override;
    // The offset must come out below the size. From the end it counts backwards.
    bool Seek(int offset, SeekOrigin origin) override;
    int Tell() const override { return position_; }
    int Size() const override { return data_ ? static_cast<int>(data_->size()) : 0; }
    bool Error() const override { return !data_; }
    bool Eof() const override { return position_ >= Size(); }

private:
    PPackFile& pack_;
    std::optional<ByteBuffer> data_;
    int position_ = 0;
};
