#include "core/files/pack_writer.h"

#include "core/files/file_header.h"
#include "core/files/pack_file.h"

bool PackWriter::Add(const String& name, ByteBuffer contents) {
    String key = name;
    key.ToLower();
    if (!key.IsEmpty() && members_.emplace(key.View(), std::move(contents)).second) return true;
    ConsoleErr << "Pack member name '" << name << "' is empty or taken.\n";
    return false;
}

bool PackWriter::AddFile(const String& path) {
    PFile file{path, kReadBinary | kFileDiskOnly};
    ByteBuffer contents = file.ReadRest();
    return file.Ok() && Add(path.NameAndExtension(), std::move(contents));
}

bool PackWriter::Save(const String& path) const {
    std::size_t offset = PFileHeader::kStoredSize + sizeof(std::uint32_t);
    for (const auto& [name, contents] : members_) offset += PPackEntry::kStoredSize + name.size();

    PFile file{path, kWriteBinary};
    PFileHeader{kPackTypeName, kPackVersion, kPackMembersStored}.Save(file);
    file.WriteUInt32(static_cast<std::uint32_t>(members_.size()));
    for (const auto& [name, contents] : members_) {
        file.WriteString(name);
        file.WriteUInt32(static_cast<std::uint32_t>(offset));
        file.WriteUInt32(0);  // spare
        file.WriteUInt32(static_cast<std::uint32_t>(contents.size()));
        offset += contents.size();
    }
    for (const auto& [name, contents] : members_) file.WriteBytes(contents);
    return file.Close();
}
