// Packs: archives of many small files, either all stored or all imploded.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/containers/dictionary.h"
#include "core/files/file.h"

inline constexpr std::string_view kPackTypeName = "Tyrvek packed files";
inline constexpr std::int32_t kPackVersion = 1;
inline constexpr std::uint32_t kPackMembersStored = 2;  // in the header's flags

struct PPackEntry {
    // In the directory: the name's length, the offset, a spare word and the size, besides the name's characters.
    static constexpr int kStoredSize = 16;

    const String& Name() const { return name; }

    String name;  // in lower case
    std::uint32_t offset = 0;
    std::uint32_t size = 0;  // once exploded
};

// An open archive. Member names are matched without regard to case.
class PPackFile {
public:
    // A damaged archive gives an error line and holds nothing: a bad header, a directory that runs past the end, or
    // members that would.
    explicit PPackFile(const String& name);
    bool IsDamaged() const { return damaged_; }
    // As it was opened.
    const String& Name() const { return name_; }

    const PPackEntry* FindEntry(const String& name) const;
    bool Contains(const String& name) const { return FindEntry(name) != nullptr; }

    // The whole member. A damaged one gives an error line and nothing.
    std::optional<ByteBuffer> ReadMember(const String& name);

private:
    bool ReadDirectory();
    bool HasRoomFor(const PPackEntry& entry) const;

    String name_;
    PFile archive_;
    std::vector<PPackEntry> entries_;
    PDictionary<PPackEntry> directory_{0};
    bool stored_ = false;
    bool damaged_ = false;
};

// Adds an archive to those that are searched. False when it is damaged.
bool OpenPackFile(const String& name);

// Asks the first pack, then the one that answered last, then the others in the order they were opened.
PPackFile* FindPackFileHolding(const String& name);

void DestroyAllPackFiles();
