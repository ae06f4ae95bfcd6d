#pragma once

#include <map>
#include <string>

#include "core/bytes.h"

// Collects members and writes them as a pack, stored and sorted by name: the same members always give the same bytes.
class PackWriter {
public:
    // Refuses, with an error line, an empty name or one that differs from an earlier one by case at most.
    bool Add(const String& name, ByteBuffer contents);
    // Adds a disk file under its name and extension.
    bool AddFile(const String& path);

    bool Save(const String& path) const;

private:
    std::map<std::string, ByteBuffer> members_;  // by lower-case name
};
