#include "core/files/file_header.h"

#include "core/console/streams.h"
#include "core/files/file.h"

namespace {

constexpr std::uint32_t kStamp = String::Hash("hd1");

}  // namespace

void PFileHeader::Save(PFile& file) const {
    if (!file.IsOpen()) {
        ConsoleErr << "Cant save PFileHeader\n";
        return;
    }
    file.WriteUInt32(kStamp);
    file.WriteUInt32(type);
    file.WriteInt32(version);
    file.WriteUInt32(flags);
}

bool PFileHeader::Load(PFile& file) {
    if (!file.IsOpen()) {
        ConsoleErr << "Cant load PFileHeader\n";
        return false;
    }
    if (const std::uint32_t stamp = file.ReadUInt32(); stamp != kStamp) {
        ConsoleErr << "Corrupted PFileHeader, stamp =" << stamp << "\n";
        return false;
    }
    PFileHeader stored;
    stored.type = file.ReadUInt32();
    stored.version = file.ReadInt32();
    stored.flags = file.ReadUInt32();
    if (file.Ok()) *this = stored;
    return file.Ok();
}
