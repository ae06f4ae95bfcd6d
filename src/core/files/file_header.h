#pragma once

#include <cstdint>
#include <string_view>

#include "core/text/string.h"

class PFile;

// The sixteen bytes that open resource files, mesh files, packs and the repository: a stamp, then these three words.
struct PFileHeader {
    static constexpr int kStoredSize = 16;

    PFileHeader() = default;
    PFileHeader(std::string_view typeName, std::int32_t version, std::uint32_t flags = 0)
        : type{String::Hash(typeName)}, version{version}, flags{flags} {}

    bool HasTag(std::string_view typeName) const { return type == String::Hash(typeName); }

    void Save(PFile& file) const;
    // A failure leaves the header as it was. The caller checks type and version.
    bool Load(PFile& file);

    std::uint32_t type = 0;
    std::int32_t version = 0;
    std::uint32_t flags = 0;
};
