#include "host/files/profile.h"

#include <algorithm>

#include "host/files/files.h"
#include "host/files/text.h"

namespace host {
namespace {

template <class Lines>
auto FindKey(Lines& lines, std::string_view key) {
    return std::find_if(lines.begin() + 1, lines.end(), [key = Trim(key)](std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view name = Trim(line.substr(0, equals));
        return !name.starts_with(';') && EqualIgnoringCase(name, key);
    });
}

}  // namespace

Profile::Profile(std::string_view path) : path_{FullPath(path)} {
    const std::optional<std::string> read = ReadTextFile(path_);
    read_ = read || IsMissing(path_);
    const std::string text = read.value_or("");
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;

        if (const std::string_view heading = Trim(line); heading.starts_with('[')) {
            sections_.push_back({std::string{Trim(heading.substr(1, heading.find(']') - 1))}, {}});
        }
        std::vector<std::string>& lines = sections_.empty() ? preamble_ : sections_.back().lines;
        lines.push_back(line);
    }
}

std::string Profile::Read(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t maxLength) const {
    std::string_view value = fallback;
    if (const auto index = FindSection(section)) {
        const std::vector<std::string>& lines = sections_[*index].lines;
        if (const auto line = FindKey(lines, key); line != lines.end()) {
            value = Trim(std::string_view{*line}.substr(line->find('=') + 1));
        }
    }
    return std::string{value.substr(0, maxLength)};
}

void Profile::Write(std::string_view section, std::string_view key, std::string_view value) {
    const std::size_t index = FindSection(section).value_or(sections_.size());
    if (index == sections_.size()) {
        const std::string name{Trim(section)};
        sections_.push_back({name, {'[' + name + ']'}});
    }

    std::vector<std::string>& lines = sections_[index].lines;
    if (const auto line = FindKey(lines, key); line != lines.end()) {
        line->resize(line->find('=') + 1);
        line->append(value);
        return;
    }
    // Blank lines at the end of a section set it off from the next one, and should go on doing so.
    auto end = lines.end();
    while (Trim(*(end - 1)).empty()) --end;
    lines.insert(end, std::string{Trim(key)}.append("=").append(value));
}

bool Profile::Save() const {
    if (!read_) return false;
    std::string text;
    const auto append = [&text](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) text.append(line).push_back('\n');
    };
    append(preamble_);
    for (const Section& section : sections_) append(section.lines);
    return ReplaceFile(path_, text);
}

std::optional<std::size_t> Profile::FindSection(std::string_view name) const {
    name = Trim(name);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (EqualIgnoringCase(sections_[i].name, name)) return i;
    }
    return std::nullopt;
}

}  // namespace host
