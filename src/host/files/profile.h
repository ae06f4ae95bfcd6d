#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// An ini file: "[section]" lines, "key=value" lines, and comment lines that start with ';'. It is read once, changed
// in memory and written back by Save, with every line that was not written to left as it was.
//
// Sections and keys ignore case and may hold blanks. Names and values are trimmed. Of duplicates, the first counts.
class Profile {
public:
    // A missing file is an empty profile.
    explicit Profile(std::string_view path);

    // False when the file is there but could not be read. The profile is then empty and Save refuses, since it would
    // put that empty profile in the file's place.
    bool WasRead() const { return read_; }

    // The key's value, or `fallback` when there is no such key, cut to `maxLength`. An empty value is a value.
    std::string Read(std::string_view section, std::string_view key, std::string_view fallback = {},
                     std::size_t maxLength = std::string::npos) const;

    // Adds the section and the key where they are missing.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the file in one step, as File::Mode::kReplace does.
    bool Save() const;

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;  // starting with the heading
    };

    std::optional<std::size_t> FindSection(std::string_view name) const;

    std::string path_;
    std::vector<std::string> preamble_;  // the lines before the first heading
    std::vector<Section> sections_;
    bool read_ = true;
};

}  // namespace host
