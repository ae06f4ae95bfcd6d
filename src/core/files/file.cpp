#include "core/files/file.h"

#include <algorithm>

#include "core/console/streams.h"
#include "core/files/pack_file.h"
#include "core/files/pack_stream.h"
#include "core/files/stdio_stream.h"

namespace {

struct Location {
    std::unique_ptr<PFileStream> stream;  // null when the name was found nowhere
    String name;
    const PPackFile* pack = nullptr;
};

Location OnDisk(const String& path) { return {std::make_unique<PStdioStream>(), path}; }

Location InPacks(const String& name) {
    PPackFile* pack = FindPackFileHolding(name);
    return {pack ? std::make_unique<PPackStream>(*pack) : nullptr, name, pack};
}

String Describe(const Location& location) {
    if (!location.pack) return location.name;
    return location.pack->FindEntry(location.name)->Name() + " in " + location.pack->Name().NameAndExtension();
}

Location Locate(const String& name, unsigned flags, const PSearchPathList* list) {
    if (flags & (kFileWrite | kFileAsNamed)) return OnDisk(name);
    if (!(flags & (kFileDiskFirst | kFileDiskOnly))) {
        if (Location member = InPacks(name); member.stream) return member;
    }
    if (!name.Path().IsEmpty()) {
        if (name.CountMatches(false, nullptr, false) > 0) return OnDisk(name);
    } else if (const String match = name.FindMatch(1, true, list); !match.IsEmpty()) {
        return OnDisk(match);
    }
    return flags & kFileDiskFirst ? InPacks(name) : Location{};
}

}  // namespace

bool PFile::Open(const String& name, unsigned flags, const PSearchPathList* list) {
    Close();
    failed_ = false;
    failure_.clear();
    Location location = Locate(name, flags, list);
    stream_ = std::move(location.stream);
    where_ = Describe(location);
    if (!stream_) {
        ConsoleErr << "Cannot open file " << name << ".\n";
        return false;
    }
    return stream_->Open(location.name, flags);
}

bool PFile::Close() {
    const bool ok = Ok();
    const std::unique_ptr<PFileStream> stream = std::move(stream_);
    if (!stream) return false;
    if (!ok) stream->Discard();
    const bool closed = ok && stream->Close();
    failure_ = stream->Failure();
    return closed;
}

int PFile::Read(void* data, int size) {
    const int count = stream_ ? stream_->Read(data, size) : 0;
    if (count != size) Fail();
    return count;
}

int PFile::Write(const void* data, int size) {
    const int count = stream_ ? stream_->Write(data, size) : 0;
    if (count != size) Fail();
    return count;
}

bool PFile::SeekTo(std::int64_t position) {
    if (position == Tell()) return true;
    if (position == Size() && Seek(0, SeekOrigin::kEnd)) return true;
    const bool moved = position >= 0 && position < Size() && Seek(static_cast<int>(position));
    if (!moved) Fail();
    return moved;
}

int PFile::Remaining() const { return std::max(Size() - Tell(), 0); }

String PFile::ReadString() { return AsText(ReadBytes(ReadUInt32())); }

int PFile::ReadCount(std::size_t recordSize) {
    const std::uint32_t count = ReadUInt32();
    if (count > static_cast<std::size_t>(Remaining()) / std::max<std::size_t>(recordSize, 1)) Fail();
    return failed_ ? 0 : static_cast<int>(count);
}

ByteBuffer PFile::ReadBytes(std::size_t count) {
    if (count > static_cast<std::size_t>(Remaining())) {
        Fail();
        return {};
    }
    ByteBuffer bytes(count);
    const int size = static_cast<int>(count);
    if (Read(bytes.data(), size) != size) bytes.clear();
    return bytes;
}

ByteBuffer PFile::ReadRest() {
    if (!stream_) return {};
    // A text file may give fewer bytes than it holds, which is no failure.
    ByteBuffer bytes(static_cast<std::size_t>(Remaining()));
    bytes.resize(static_cast<std::size_t>(stream_->Read(bytes.data(), Remaining())));
    return bytes;
}

void PFile::WriteString(std::string_view text) {
    WriteUInt32(static_cast<std::uint32_t>(text.size()));
    WriteBytes(AsBytes(text));
}
