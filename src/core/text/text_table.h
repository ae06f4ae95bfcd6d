#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/containers/dictionary.h"
#include "core/text/string.h"

// The texts of the user's language, by key. They come from "lang<number>.txt", or else from the English file: a line
// "[key]", then the text on a line of its own; ';' starts a comment line. In a text, $0 to $4 stand for parameters.
class PTextTable {
public:
    static constexpr int kParameterCount = 5;

    // Loads the texts and becomes the current table.
    PTextTable();
    PTextTable(const PTextTable&) = delete;
    PTextTable& operator=(const PTextTable&) = delete;
    ~PTextTable();

    // A parameter keeps its value until it is set again.
    void SetParameter(int number, String value);

    // Keys are case-sensitive. An unknown one gives a text that names it.
    String Get(std::string_view key) const;

private:
    struct PTextEntry {
        const String& Name() const { return key; }

        String key;
        String text;
    };

    void Parse(std::string_view contents);
    String Substitute(std::string_view text) const;

    std::array<String, kParameterCount> parameters_;
    std::vector<PTextEntry> entries_;
    PDictionary<PTextEntry> dictionary_{0};
};

// The table that was built last; null before that and once it is gone.
PTextTable* CurrentTextTable();

// The key's text in the current table. Without a table no key is known.
String LanguageText(std::string_view key);
