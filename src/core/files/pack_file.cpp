#include "core/files/pack_file.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/files/explode.h"
#include "core/files/file_header.h"

namespace {

// A look-up stops at the first empty slot, so the directory is kept well under full.
constexpr unsigned kSlotsPerMember = 3;

struct OpenPacks {
    std::vector<std::unique_ptr<PPackFile>> list;
    std::size_t lastPackIndex = 0;  // the first pack is always asked first, so it also stands for "none"
};

OpenPacks& Packs() {
    static OpenPacks packs;
    return packs;
}

}  // namespace

PPackFile::PPackFile(const String& name) : name_{name}, archive_{name, kReadBinary | kFileDiskOnly} {
    if (!ReadDirectory()) {
        damaged_ = true;
        entries_.clear();
        ConsoleErr << "Invalid pack file\n";
        return;
    }
    directory_ = PDictionary<PPackEntry>{kSlotsPerMember * static_cast<unsigned>(entries_.size())};
    for (PPackEntry& entry : entries_) directory_.Add(entry);
}

bool PPackFile::ReadDirectory() {
    PFileHeader header;
    if (!header.Load(archive_) || header.version != kPackVersion || !header.HasTag(kPackTypeName)) return false;
    stored_ = header.flags & kPackMembersStored;

    for (int left = archive_.ReadCount(PPackEntry::kStoredSize); left > 0 && archive_.Ok(); --left) {
        PPackEntry& entry = entries_.emplace_back();
        entry.name = archive_.ReadString();
        entry.name.ToLower();
        entry.offset = archive_.ReadUInt32();
        archive_.ReadUInt32();  // spare
        entry.size = archive_.ReadUInt32();
        if (entry.size > std::numeric_limits<int>::max()) return false;
    }
    return archive_.Ok() &&
           std::ranges::all_of(entries_, [this](const PPackEntry& entry) { return HasRoomFor(entry); });
}

// A pack that was cut short is refused whole rather than found out one member at a time. An imploded member's length
// is not known, but its data must start inside the archive.
bool PPackFile::HasRoomFor(const PPackEntry& entry) const {
    const auto length = static_cast<std::uint64_t>(archive_.Size());
    if (stored_) return std::uint64_t{entry.offset} + entry.size <= length;
    return entry.size == 0 ? entry.offset <= length : entry.offset < length;
}

const PPackEntry* PPackFile::FindEntry(const String& name) const {
    String key = name;
    key.ToLower();
    return directory_.FindBeforeGap(key);
}

std::optional<ByteBuffer> PPackFile::ReadMember(const String& name) {
    const PPackEntry* entry = FindEntry(name);
    if (!entry) return std::nullopt;

    archive_.ClearFailure();  // one damaged member must not take the others with it
    archive_.SeekTo(entry->offset);
    // The directory does not say how long an imploded stream is.
    const auto remaining = static_cast<std::size_t>(archive_.Remaining());
    ByteBuffer bytes =
        archive_.ReadBytes(stored_ ? entry->size : std::min(LongestImplodedStream(entry->size), remaining));
    if (!archive_.Ok()) {
        ConsoleErr << "Packed file " << name << " is cut off.\n";
        return std::nullopt;
    }
    if (stored_) return bytes;

    ByteBuffer exploded;
    if (const ExplodeResult result = Explode(bytes, entry->size, exploded); result != ExplodeResult::kOk) {
        ConsoleErr << "Uncompression error : " << static_cast<int>(result) << "\n";
        return std::nullopt;
    }
    return exploded;
}

bool OpenPackFile(const String& name) {
    Packs().list.push_back(std::make_unique<PPackFile>(name));
    Packs().lastPackIndex = 0;
    return !Packs().list.back()->IsDamaged();
}

PPackFile* FindPackFileHolding(const String& name) {
    auto& [list, lastPackIndex] = Packs();
    if (list.empty()) return nullptr;
    if (list.front()->Contains(name)) return list.front().get();
    if (lastPackIndex != 0 && list[lastPackIndex]->Contains(name)) return list[lastPackIndex].get();

    for (std::size_t i = 1; i < list.size(); ++i) {
        if (i != lastPackIndex && list[i]->Contains(name)) {
            lastPackIndex = i;
            return list[i].get();
        }
    }
    return nullptr;
}

void DestroyAllPackFiles() { Packs() = {}; }
