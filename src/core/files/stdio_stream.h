#pragma once

#include "core/files/file_stream.h"
#include "host/files/files.h"

// A file on disk.
class PStdioStream final : public PFileStream {
public:
    bool Open(const String& name, unsigned flags) override;
    bool Close() override { return file_.Close(); }
    void Discard() override { file_.Discard(); }

    int Read(void* data, int size) override;
    int Write(const void* data, int size) override;
    bool Seek(int offset, SeekOrigin origin) override;
    int Tell() const override { return static_cast<int>(file_.Position()); }
    int Size() const override { return static_cast<int>(file_.Size()); }
    bool Error() const override { return !file_.IsOpen() || file_.Failed(); }
    bool Eof() const override { return !file_.IsOpen() || file_.AtEnd(); }
    std::error_code Failure() const override { return file_.Failure(); }

private:
    host::File file_;
    bool binary_ = false;
};
