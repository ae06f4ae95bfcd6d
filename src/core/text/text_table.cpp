#include "core/text/text_table.h"

#include <algorithm>

#include "core/files/file.h"
#include "host/system/system.h"

namespace {

constexpr unsigned kSlotsPerLine = 2;

PTextTable* NewestTable = nullptr;

bool OpenLanguage(PFile& file, int language) {
    return file.Open(Format("lang%d.txt", language), kReadBinary | kFileDiskFirst);
}

std::string_view UpTo(std::string_view text, char end) { return text.substr(0, text.find(end)); }

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

String NotFoundText(std::string_view key) { return String{"TEXT ''"} + key + "'' NOT FOUND"; }

}  // namespace

PTextTable::PTextTable() {
    NewestTable = this;
    PFile file;
    if (!OpenLanguage(file, host::LanguageNumber()) && !OpenLanguage(file, host::kEnglish)) {
        ConsoleErr << "Default text (english) not found.\n";
        return;
    }
    Parse(UpTo(AsText(file.ReadRest()), '\0'));
}

PTextTable::~PTextTable() {
    if (NewestTable == this) NewestTable = nullptr;
}

void PTextTable::Parse(std::string_view contents) {
    const StringArray lines = String{contents}.Split("\n");
    String key;
    for (const String& wholeLine : lines) {
        const std::string_view line = UpTo(wholeLine, '\r');
        if (line.starts_with('[')) {
            key = UpTo(line.substr(1), ']');
        } else if (!line.starts_with(';') && std::ranges::any_of(line, IsLetterOrDigit)) {
            entries_.push_back({key, line});
        }
    }
    dictionary_ = PDictionary<PTextEntry>{kSlotsPerLine * static_cast<unsigned>(lines.Count())};
    for (PTextEntry& entry : entries_) dictionary_.Add(entry);
}

void PTextTable::SetParameter(int number, String value) {
    if (number >= 0 && number < kParameterCount) parameters_[static_cast<std::size_t>(number)] = std::move(value);
}

String PTextTable::Get(std::string_view key) const {
    const PTextEntry* entry = dictionary_.FindBeforeGap(key);
    if (!entry) return NotFoundText(key);
    return entry->text.View().find('$') == std::string_view::npos ? entry->text : Substitute(entry->text);
}

String PTextTable::Substitute(std::string_view text) const {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int number = text[i] == '$' && i + 1 < text.size() ? text[i + 1] - '0' : -1;
        if (number >= 0 && number < kParameterCount) {
            result += parameters_[static_cast<std::size_t>(number)].View();
            ++i;
        } else {
            result += text[i];
        }
    }
    return String{result};
}

PTextTable* CurrentTextTable() { return NewestTable; }

String LanguageText(std::string_view key) { return NewestTable ? NewestTable->Get(key) : NotFoundText(key); }
